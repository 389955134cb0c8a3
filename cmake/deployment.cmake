# Every outside address the program reaches, named once. Each is a cache
# variable; at run time an environment variable of the same name wins.
# A value without "://" is a host reached over https.
set(QALBENTA_DUA_AUDIO_HOST "www.hisnmuslim.com" CACHE STRING "Dua recording archive")
set(QALBENTA_VERSE_AUDIO_HOST "everyayah.com" CACHE STRING "Per-verse recitation archive")
set(QALBENTA_VERSE_RECITER "Alafasy_128kbps" CACHE STRING "Reciter folder on the per-verse archive")
set(QALBENTA_SURAH_AUDIO_HOST "download.quranicaudio.com" CACHE STRING "Per-surah recitation archive")
set(QALBENTA_SURAH_RECITER "mishaari_raashid_al_3afaasee" CACHE STRING "Reciter folder on the per-surah archive")
set(QALBENTA_FALLBACK_SURAH_HOST "cdn.mp3quran.net" CACHE STRING "Fallback per-surah archive")
set(QALBENTA_FALLBACK_SURAH_RECITER "afs" CACHE STRING "Reciter folder on the fallback archive")
set(QALBENTA_QURAN_API_AUDIO_HOST "cdn.equran.id" CACHE STRING "Quran API audio network")
set(QALBENTA_QURAN_API_RECITER "Misyari-Rasyid-Al-Afasi" CACHE STRING "Reciter folder on the Quran API audio network")
set(QALBENTA_SHARE_HOST "api.whatsapp.com" CACHE STRING "Messaging service's web share page")
set(QALBENTA_HOLIDAY_HOST "api-hari-libur.vercel.app" CACHE STRING "National-holiday service")
# Reached over plain HTTP: its free service offers no TLS.
set(QALBENTA_IP_LOCATION_HOST "ip-api.com" CACHE STRING "IP geolocation service")
set(QALBENTA_WEBSITE "https://qalbenta.id" CACHE STRING "Product website, closing the texts users share")

# The makers' web service and cloud database. We own no host, so these stay
# unset here and are given at deployment; an unset role is skipped.
set(QALBENTA_PRIMARY_WEB_HOST "" CACHE STRING "Service's primary web host (https)")
set(QALBENTA_SECOND_WEB_HOST "" CACHE STRING "Service's second web host, also serving the sign-in bridge page (https)")
set(QALBENTA_RELAY_HOST "" CACHE STRING "Service's sync relay host (https)")
# Reached over plain HTTP: it is the makers' machine on their own network.
set(QALBENTA_DEV_SERVER "" CACHE STRING "Development server's address (http)")
set(QALBENTA_DATABASE_HOST "" CACHE STRING "Cloud PostgreSQL host")
set(QALBENTA_DATABASE_PORT "5432" CACHE STRING "Cloud PostgreSQL port")
# A secret: give it at deployment, never commit it.
set(QALBENTA_DATABASE_PASSWORD "" CACHE STRING "Cloud PostgreSQL password of the shared account")
# An extra certificate authority to trust, beside the system's (a private deployment or the demo).
set(QALBENTA_CA_FILE "" CACHE FILEPATH "Extra trusted certificate authority (PEM)")

# Build settings, not addresses.
set(QALBENTA_RECORDINGS_DIR "" CACHE PATH "Folder of recordings shipped in place of generated or absent audio files")

set(QALBENTA_DEPLOYMENT_KEYS
    QALBENTA_DUA_AUDIO_HOST QALBENTA_VERSE_AUDIO_HOST QALBENTA_VERSE_RECITER
    QALBENTA_SURAH_AUDIO_HOST QALBENTA_SURAH_RECITER QALBENTA_FALLBACK_SURAH_HOST
    QALBENTA_FALLBACK_SURAH_RECITER QALBENTA_QURAN_API_AUDIO_HOST QALBENTA_QURAN_API_RECITER
    QALBENTA_SHARE_HOST QALBENTA_IP_LOCATION_HOST QALBENTA_HOLIDAY_HOST QALBENTA_WEBSITE
    QALBENTA_PRIMARY_WEB_HOST QALBENTA_SECOND_WEB_HOST QALBENTA_RELAY_HOST QALBENTA_DEV_SERVER
    QALBENTA_DATABASE_HOST QALBENTA_DATABASE_PORT QALBENTA_DATABASE_PASSWORD QALBENTA_CA_FILE)
