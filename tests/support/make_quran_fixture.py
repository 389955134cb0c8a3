#!/usr/bin/env python3
"""Writes the small Quran asset of the screen tests from the pinned package.

The Arabic and the translation are copied from the package, never typed.
Audio addresses start with "{origin}", which a test replaces by its
loopback server. Surah 9 has no verse audio and surah 106 no surah audio.
The Latin names are the program's own, taken from its generated asset.

usage: make_quran_fixture.py <node_modules/quran-json/dist/chapters/id> <quran_data.json> <out.json>
"""
import json
import sys

SURAHS = {1: None, 2: None, 9: 4, 78: 5, 100: None, 105: None, 106: None, 112: None, 114: None}
CHOSEN = {1, 2}


def main(chapters, generated, out):
    with open(generated, encoding="utf-8") as f:
        names = {surah["nomor"]: surah["namaLatin"] for surah in json.load(f)}
    asset = []
    for nomor, limit in SURAHS.items():
        with open(f"{chapters}/{nomor}.json", encoding="utf-8") as f:
            chapter = json.load(f)
        verses = chapter["verses"][:limit] if limit else chapter["verses"]
        ayat = []
        for v in verses:
            ayah = {
                "nomorAyat": v["id"],
                "teksArab": v["text"],
                "teksLatin": f"latin {nomor}:{v['id']}",
                "teksIndonesia": v["translation"],
            }
            if nomor != 9:
                ayah["audio"] = "{origin}/verse/%d/%d.mp3" % (nomor, v["id"])
            ayat.append(ayah)
        surah = {
            "nomor": nomor,
            "nama": chapter["name"],
            "namaLatin": names[nomor],
            "jumlahAyat": chapter["total_verses"],
            "tempatTurun": "Makkiyah" if chapter["type"] == "meccan" else "Madaniyah",
            "arti": chapter["translation"],
            "category": "pilihan" if nomor in CHOSEN else ("juz_30" if nomor >= 78 else "umum"),
        }
        if nomor != 106:
            surah["audioFull"] = "{origin}/surah/%d.mp3" % nomor
        if nomor == 1:
            surah["fadhilah"] = "Catatan uji untuk kartu surah."
        surah["ayat"] = ayat
        asset.append(surah)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(asset, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
