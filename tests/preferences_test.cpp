/*
 * Tests the preferences store against real files: values keep their types, a write replaces the
 * file as a whole, and a file that cannot be used is moved aside instead of being lost. Many tests
 * open a second store on the same path, because a store answers reads from memory and only a new
 * one, or reload(), shows what is on disk. Others break the file, the folder or the volume under a
 * running store and check that a failed write leaves the earlier value in force. Captured log
 * lines show how often a problem was reported.
 */
#include "platform/preferences.h"
#include "support/log_capture.h"
#include "support/small_volume.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace qalbenta;

namespace {

using test::LogCapture;

// True when the second name was made. The two systems take the names in opposite order:
// CreateHardLinkW wants the new name first, link() the existing one. They also report success
// differently, nonzero against 0.
bool hardLink(const QString &existing, const QString &name) {
#if defined(_WIN32)
    return CreateHardLinkW(name.toStdWString().c_str(), existing.toStdWString().c_str(), nullptr);
#else
    return link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
#endif
}

} // namespace

namespace {

// Gives empty bytes for a file that cannot be opened, the same as for an empty file, so a
// comparison with expected content fails in both cases.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, because the fixture's folder does not exist at the start. The
// file is closed when the function returns, so the bytes are there for a store opened next. The
// function returns void because ASSERT_TRUE needs that.
void writeAll(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PreferencesTest : public ::testing::Test {
protected:
    // The captured lines are static and outlive a test. Clearing them lets each test count from
    // zero.
    void SetUp() override { LogCapture::lines().clear(); }
    QTemporaryDir home;
    // The folder does not exist yet: the first write creates it.
    QString path = home.path() + QStringLiteral("/data/preferences.json");
};

} // namespace

// The first store is gone before the second one is built, so the values can only come from the
// file.
TEST_F(PreferencesTest, ValuesSurviveANewInstanceWithTheirTypes) {
    {
        Preferences prefs(path);
        EXPECT_TRUE(prefs.setString("city", QStringLiteral("Banda Aceh")));
        EXPECT_TRUE(prefs.setBoolean("dark", true));
        // This is 2^53 + 1, the first whole number a double cannot hold. Stored as a double it
        // would come back as 9007199254740992.
        EXPECT_TRUE(prefs.setInteger("streak", 9007199254740993LL));
        EXPECT_TRUE(prefs.setReal("font", 26.5));
        EXPECT_TRUE(prefs.setStringList("favorite_doa_ids", {QStringLiteral("1"), QStringLiteral("7")}));
        EXPECT_TRUE(prefs.setValue("mixed", Json::array({"a", 1})));
        EXPECT_TRUE(prefs.setString("gone", QStringLiteral("x")));
        EXPECT_TRUE(prefs.remove("gone"));
    }
    const Preferences prefs(path);
    EXPECT_EQ(prefs.string("city"), QStringLiteral("Banda Aceh"));
    EXPECT_EQ(prefs.boolean("dark"), true);
    EXPECT_EQ(prefs.integer("streak"), 9007199254740993LL);
    EXPECT_EQ(prefs.real("font"), 26.5);
    EXPECT_EQ(prefs.stringList("favorite_doa_ids"), QStringList({"1", "7"}));
    EXPECT_EQ(prefs.value("gone"), std::nullopt);
    // A value of another shape reads as absent, not as a converted value.
    EXPECT_EQ(prefs.stringList("mixed"), std::nullopt);
    // 26.5 is not cut down to 26, and the number under "streak" does not count as true. Each
    // getter answers only for its own type.
    EXPECT_EQ(prefs.integer("font"), std::nullopt);
    EXPECT_EQ(prefs.string("dark"), std::nullopt);
    EXPECT_EQ(prefs.boolean("streak"), std::nullopt);
}

TEST_F(PreferencesTest, WriteReplacesTheFileInsteadOfRewritingIt) {
    Preferences prefs(path);
    ASSERT_TRUE(prefs.setString("a", QStringLiteral("1")));
    // A hard link keeps the old file: a rewrite in place would change it too.
    const QString before = home.path() + QStringLiteral("/before.json");
    // Both names now refer to the same file content. Writing into that file would show through
    // "before.json", while putting a new file in its place leaves the link with the old bytes.
    ASSERT_TRUE(hardLink(path, before));
    const QByteArray old = readAll(before);

    ASSERT_TRUE(prefs.setString("b", QStringLiteral("2")));
    EXPECT_EQ(readAll(before), old);
    // The parsed values are compared, so key order and spacing in the file do not matter.
    EXPECT_EQ(Json::parse(readAll(path).toStdString()), Json::parse(R"({"a": "1", "b": "2"})"));
    // Only the preferences file may remain in the folder. Hidden files are listed too, so a
    // leftover temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"preferences.json"}));
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideNeverOverwritten) {
    LogCapture capture;
    // The text breaks off inside a string, like a file whose writing was interrupted.
    const QByteArray broken = R"({"city": "Banda Ac)";
    writeAll(path, broken);
    Preferences prefs(path);
    EXPECT_EQ(prefs.string("city"), std::nullopt);
    EXPECT_EQ(LogCapture::lines().size(), 1);
    ASSERT_TRUE(prefs.setString("city", QStringLiteral("Medan")));

    // Broken again within the same second; the next write finds it.
    writeAll(path, "[1, 2]");
    ASSERT_TRUE(prefs.setString("city", QStringLiteral("Padang")));

    const QDir folder = QFileInfo(path).absoluteDir();
    // Sorted by name, the copy with the plain time stamp comes first. The second copy needs a name
    // of its own even within the same second, otherwise one would overwrite the other and the
    // count would be 1.
    const QStringList aside = folder.entryList({"preferences.json.corrupt-*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), 2);
    EXPECT_TRUE(QRegularExpression(R"(^preferences\.json\.corrupt-\d{8}-\d{6}$)").match(aside[0]).hasMatch());
    EXPECT_EQ(readAll(folder.filePath(aside[0])), broken);
    EXPECT_EQ(readAll(folder.filePath(aside[1])), "[1, 2]");
    EXPECT_EQ(LogCapture::lines().size(), 2);
    EXPECT_EQ(Preferences(path).string("city"), QStringLiteral("Padang"));
}

// Neither store knows the other's key in memory. A write must therefore change its own key in what
// the file holds now; writing out the whole memory would drop the key of the other copy.
TEST_F(PreferencesTest, TwoRunningCopiesKeepEachOthersKeys) {
    Preferences first(path);
    Preferences second(path);
    ASSERT_TRUE(first.setString("first", QStringLiteral("1")));
    ASSERT_TRUE(second.setString("second", QStringLiteral("2")));
    ASSERT_TRUE(first.setString("first", QStringLiteral("3")));
    // Removing a key that does not exist counts as success.
    ASSERT_TRUE(second.remove("nothing"));

    const Preferences fresh(path);
    EXPECT_EQ(fresh.string("first"), QStringLiteral("3"));
    EXPECT_EQ(fresh.string("second"), QStringLiteral("2"));
    // The second store's own write went over a file that already held "first", and still its
    // memory does not take that key in. Only reload() does.
    EXPECT_EQ(second.string("first"), std::nullopt) << "reads come from memory";
    second.reload();
    EXPECT_EQ(second.string("first"), QStringLiteral("3"));
}

TEST_F(PreferencesTest, UnwritableFolderFailsAndReadsStayWhatIsStored) {
    // A file where the folder should be: no folder can be made there.
    const QString blocker = home.path() + QStringLiteral("/blocker");
    writeAll(blocker, "x");
    Preferences prefs(blocker + QStringLiteral("/preferences.json"));

    LogCapture capture;
    EXPECT_FALSE(prefs.setString("city", QStringLiteral("Aceh")));
    // The value must not stay in memory after the failure, or the running program would show a
    // setting that is gone at the next start.
    EXPECT_EQ(prefs.string("city"), std::nullopt);
    EXPECT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().value(0).startsWith(QStringLiteral("Cannot save preference \"city\"")));
}

// A full disk and a folder mounted read-only, each with a value stored before.
TEST(PreferencesOnASmallVolume, AFailedWriteOrRemovalLeavesTheStoredValue) {
    for (const bool full : {true, false}) {
        // Each round gets a new volume, so the full disk of the first does not affect the
        // read-only one of the second.
        test::SmallVolume volume;
        if (!volume.usable())
            GTEST_SKIP() << "a small file system needs root on Linux";
        const QString path = volume.path() + QStringLiteral("/preferences.json");
        Preferences prefs(path);
        ASSERT_TRUE(prefs.setString("city", QStringLiteral("Banda Aceh")));
        if (full)
            volume.fill();
        else
            ASSERT_TRUE(volume.makeReadOnly());

        // A long value, a short new key and a removal must all fail. The removal counts too, since
        // storing a smaller file is also a write.
        EXPECT_FALSE(prefs.setString("city", QString(4096, QLatin1Char('M')))) << full;
        EXPECT_FALSE(prefs.setString("other", QStringLiteral("x"))) << full;
        EXPECT_FALSE(prefs.remove("city")) << full;
        EXPECT_EQ(prefs.string("city"), QStringLiteral("Banda Aceh")) << full;
        EXPECT_EQ(prefs.value("other"), std::nullopt) << full;
        // A new store reads the disk, so memory and file are both shown to hold the old value.
        EXPECT_EQ(Preferences(path).string("city"), QStringLiteral("Banda Aceh")) << full;
    }
}

// Each file the store cannot take whole is set aside untouched, and the store
// starts empty and writes again.
TEST_F(PreferencesTest, AFileTheStoreCannotTakeWholeIsSetAside) {
    // Brackets and braces are balanced in both texts, so they are well-formed JSON and depth is
    // the only thing against them. Arrays and objects are tried separately.
    const QByteArray deep = "{\"a\": " + QByteArray(50000, '[') + QByteArray(50000, ']') + "}";
    QByteArray deepObject;
    for (int i = 0; i < 20000; ++i)
        deepObject += "{\"k\":";
    deepObject += "1" + QByteArray(20000, '}');
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"nested 50,000 deep", deep},
        {"objects nested 20,000 deep", deepObject},
        {"bytes that are not UTF-8", "{\"city\": \"Banda \xff\xfe\"}"},
        {"text after the object", "{\"city\": \"Medan\"} {}"},
        {"a folder", QByteArray()},
    };
    for (const Case &c : cases) {
        // Starts each case with an empty folder, so that copies set aside by an earlier case do
        // not spoil the count of one below.
        QDir(QFileInfo(path).absolutePath()).removeRecursively();
        // Empty bytes stand for the folder case: a folder with something in it takes the place of
        // the file.
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        else
            writeAll(path, c.bytes);

        Preferences prefs(path);
        EXPECT_EQ(prefs.value("a"), std::nullopt) << c.what;
        EXPECT_FALSE(prefs.setAsideCopy().isEmpty()) << c.what;
        // Every start after the first finds a good file.
        EXPECT_TRUE(prefs.setString("city", QStringLiteral("Padang"))) << c.what;
        EXPECT_EQ(Preferences(path).string("city"), QStringLiteral("Padang")) << c.what;
        EXPECT_TRUE(Preferences(path).setAsideCopy().isEmpty()) << c.what;

        // Folders are listed as well, because in the last case the thing set aside is a folder.
        const QStringList aside = QFileInfo(path).absoluteDir().entryList({"preferences.json.corrupt-*"},
                                                                          QDir::Files | QDir::Dirs);
        ASSERT_EQ(aside.size(), 1) << c.what;
        EXPECT_EQ(QFileInfo(path).absolutePath() + '/' + aside[0], prefs.setAsideCopy()) << c.what;
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(readAll(prefs.setAsideCopy()), c.bytes) << c.what;
        } else {
            // The folder must be moved with its content, not emptied or made anew.
            EXPECT_TRUE(QFileInfo::exists(prefs.setAsideCopy() + QStringLiteral("/inside"))) << c.what;
        }
    }
}

// A start's writes go to the file together, over what another copy wrote
// meanwhile, and each read already gives the value held back.
TEST_F(PreferencesTest, ABatchStoresItsWritesTogetherAtItsEnd) {
    Preferences prefs(path);
    ASSERT_TRUE(prefs.setString("gone", QStringLiteral("x")));
    Preferences other(path);
    {
        Preferences::Batch batch(prefs);
        // Inside a batch, true means that the write is held back, not that it is on disk. The
        // second write to "city" replaces the first, so only "Padang" is stored.
        EXPECT_TRUE(prefs.setString("city", QStringLiteral("Medan")));
        EXPECT_TRUE(prefs.setBoolean("dark", true));
        EXPECT_TRUE(prefs.remove("gone"));
        EXPECT_TRUE(prefs.setString("city", QStringLiteral("Padang")));
        ASSERT_TRUE(other.setString("second", QStringLiteral("2")));
        EXPECT_EQ(prefs.string("city"), QStringLiteral("Padang"));
        EXPECT_EQ(prefs.value("gone"), std::nullopt);
        // A re-read keeps what is still to be written.
        prefs.reload();
        EXPECT_EQ(prefs.string("city"), QStringLiteral("Padang"));
        EXPECT_EQ(prefs.string("second"), QStringLiteral("2"));
        // The file still has "gone" and already has the other copy's "second", which shows that
        // nothing of the batch has been written yet.
        EXPECT_EQ(Json::parse(readAll(path).toStdString()), Json::parse(R"({"gone": "x", "second": "2"})"));
    }
    // The end of the scope writes the batch over the file as it is then: "second" stays, "gone" is
    // removed, and both new keys arrive.
    EXPECT_EQ(Json::parse(readAll(path).toStdString()),
              Json::parse(R"({"second": "2", "city": "Padang", "dark": true})"));
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"preferences.json"}));
}

// The writes inside the batch report success, and the failure comes only when the batch ends. The
// store must then go back to the stored values and log one line for each key that was lost.
TEST_F(PreferencesTest, ABatchThatCannotBeStoredLeavesWhatIsStored) {
    Preferences prefs(path);
    ASSERT_TRUE(prefs.setString("city", QStringLiteral("Banda Aceh")));
    LogCapture capture;
    {
        Preferences::Batch batch(prefs);
        EXPECT_TRUE(prefs.setString("city", QStringLiteral("Medan")));
        EXPECT_TRUE(prefs.setString("other", QStringLiteral("x")));
        // A file where the folder was: no folder can be made there.
        const QString folder = QFileInfo(path).absolutePath();
        ASSERT_TRUE(QDir(folder).removeRecursively());
        writeAll(folder, "x");
    }
    // The file itself was deleted with its folder, so this value comes from memory: the store
    // gives up the held "Medan" and returns to what it had last stored.
    EXPECT_EQ(prefs.string("city"), QStringLiteral("Banda Aceh"));
    EXPECT_EQ(prefs.value("other"), std::nullopt);
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines().value(0).startsWith(QStringLiteral("Cannot save preference \"city\"")));
    EXPECT_TRUE(LogCapture::lines().value(1).startsWith(QStringLiteral("Cannot save preference \"other\"")));
}
