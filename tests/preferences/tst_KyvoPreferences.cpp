// The preference set in the settings store: the reading rules, the two
// default sets, what is written, and settings files that are damaged.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "preferences/KyvoPreferences.h"
#include "preferences/KyvoSettings.h"

namespace {

// A settings folder of its own for each test, with the built-in values in
// force at the start.
class Store : public ::testing::Test {
 protected:
  // The store is pointed at the new folder before a test touches it, because QSettings::setPath
  // acts on the whole process. The assertion comes first: when the folder cannot be made, the test
  // body is not run.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    SetPreferences(EnhancedDefaults);
  }
  // The preferences are shared by the whole process, so a set left behind would become the
  // starting point of whatever runs next.
  void TearDown() override { SetPreferences(EnhancedDefaults); }

  // Organisation as the folder and application as the file name, the layout QSettings gives native
  // settings on Unix. It has to agree with the names the program uses, or the helpers would look
  // at a file the store does not write.
  QString FilePath() const { return dir_.path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"); }
  void WriteFile(const QByteArray& contents) const {
    QDir().mkpath(dir_.path() + QStringLiteral("/Kyvo Consultancy"));
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  QByteArray ReadFile() const {
    QFile file(FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The stored text of one value of the preferences.
  QString Stored(const char* name) const {
    // Reads through a QSettings object of its own, so the answer comes from what was saved and not
    // from the values in memory. The group path KyvoPDF/Defaults is section [KyvoPDF] with keys
    // starting "Defaults\" in the file. A missing value gives an empty string, which fails a
    // comparison with an expected number.
    QSettings settings(FilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("KyvoPDF/Defaults/") + QLatin1String(name)).toString();
  }

  // Deleted with its contents when the fixture is destroyed. GoogleTest builds a new fixture for
  // each test, so no file passes from one test to the next.
  QTemporaryDir dir_;
};

}  // namespace

TEST(SettingText, ReadingRules) {
  // Decimal text must fit a signed 32-bit integer, while hexadecimal text may fill all 32 bits and
  // wraps to a negative number. So 2147483648 is refused, but 0x80000005, which is 2147483653, is
  // taken and becomes 2147483653 - 4294967296 = -2147483643. Blanks around a number are accepted,
  // but trailing letters are not.
  const struct { const char* text; std::optional<std::int32_t> value; } cases[] = {
      {"8388608", 8388608},        {"-2147483633", -2147483633}, {"+12", 12},          {" 7 ", 7},
      {"0xFF", 255},               {"0X00ff", 255},              {"$FF", 255},         {"0x80000005", -2147483643},
      {"0xFFFFFFFF", -1},          {"0x", std::nullopt},         {"0x1FFFFFFFF", std::nullopt},
      {"abc", std::nullopt},       {"", std::nullopt},           {"12abc", std::nullopt},
      {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN},  {"99999999999999999999", std::nullopt},
      {"1.5", std::nullopt},       {"0xFG", std::nullopt},       {"\xd9\xa3", std::nullopt},  // Arabic-Indic 3
  };
  // Decoding as UTF-8 turns the last entry's two bytes into one digit character, which must be
  // refused although Unicode counts it as a digit.
  for (const auto& c : cases)
    EXPECT_EQ(SettingTextToInteger(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(Store, FirstStartWritesTheEnhancedSet) {
  // No settings file exists yet, so loading must leave the built-in set as it is, and the saving
  // that follows creates the file.
  LoadPreferences(KyvoPDFKey);
  EXPECT_EQ(CurrentPreferences(), EnhancedDefaults);
  ASSERT_TRUE(SavePreferences(KyvoPDFKey));
  // Colours are stored as decimal text: 0x00CCBDB5 becomes 13417909. The switch at the end is
  // stored as 1 or 0.
  EXPECT_EQ(Stored("Read Only Colour"), "13417909");
  EXPECT_EQ(Stored("Heading Colour"), "8388608");
  EXPECT_EQ(Stored("Pick List Colour"), "12639424");
  EXPECT_EQ(Stored("Pick List Selection Colour"), "8388608");
  EXPECT_EQ(Stored("Pick List Selection BG Colour"), "15780518");
  EXPECT_EQ(Stored("Hint State"), "2");
  EXPECT_EQ(Stored("Flat Tool Buttons"), "1");
}

TEST_F(Store, ConservativeSetAsStored) {
  UseConservativeDefaults();
  ASSERT_TRUE(SavePreferences(KyvoPDFKey));
  // System colours have the top bit set and so are stored as negative numbers: clBtnFace is
  // 0x8000000F, which is -2147483648 + 15 = -2147483633.
  EXPECT_EQ(Stored("Read Only Colour"), "-2147483633");
  EXPECT_EQ(Stored("Pick List Colour"), "-2147483643");
  EXPECT_EQ(Stored("Pick List Selection Colour"), "-2147483634");
  EXPECT_EQ(Stored("Pick List Selection BG Colour"), "-2147483635");
  EXPECT_EQ(Stored("Hint State"), "1");
  EXPECT_EQ(Stored("Flat Tool Buttons"), "0");

  // Puts the other set in force before loading, so that a match below can come only from the file.
  SetPreferences(EnhancedDefaults);
  LoadPreferences(KyvoPDFKey);
  EXPECT_EQ(CurrentPreferences(), ConservativeDefaults);
  UseEnhancedDefaults();
  EXPECT_EQ(CurrentPreferences(), EnhancedDefaults);
}

TEST_F(Store, StoredTextsAsRead) {
  // Each row gives the file's lines and the three values expected after loading. A text that is
  // refused leaves the Enhanced value: clNavy, 2 or true. Any non-zero number switches the flat
  // buttons on, as the 7 shows. The last rows hold a value that QSettings decodes to something
  // other than a plain string, such as "1, 2", which becomes a list; these are refused even where
  // a 255 is inside.
  const struct { const char* line; TColor heading; int hint; bool flat; } cases[] = {
      {"Heading%20Colour=0xFF", clRed, 2, true},
      {"Heading%20Colour=abc", clNavy, 2, true},
      {"Heading%20Colour=255\nHint%20State=0\nFlat%20Tool%20Buttons=7", clRed, 0, true},
      {"Flat%20Tool%20Buttons=0", clNavy, 2, false},
      {"Hint%20State=7", clNavy, 2, true},  // outside 0..2
      {"Heading%20Colour=99999999999", clNavy, 2, true},
      {"Heading%20Colour=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\xff)", clNavy, 2, true},     // a number, not text
      {"Heading%20Colour=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)", clNavy, 2, true}, // a list that lies
      {"Heading%20Colour=@ByteArray(255)", clNavy, 2, true},
      {"Heading%20Colour=1, 2", clNavy, 2, true},
  };
  for (const auto& c : cases) {
    // A folder of its own for each file: the store keeps files it has read.
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/Kyvo Consultancy"));
    QFile file(dir.path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Puts "Defaults\" before the first line and after each line break, so a row with three
    // settings becomes three keys of the [KyvoPDF] section.
    file.write(QByteArray("[KyvoPDF]\n") + QByteArray(c.line).replace("\n", "\nDefaults\\").prepend("Defaults\\") + "\n");
    file.close();
    // Needed in each round, since a refused text leaves the value already in force. Without it the
    // clRed of the first row would still be there when "abc" is expected to give clNavy.
    SetPreferences(EnhancedDefaults);
    LoadPreferences(KyvoPDFKey);
    EXPECT_EQ(HeadingColourSetting, c.heading) << c.line;
    EXPECT_EQ(HintStateSetting, c.hint) << c.line;
    EXPECT_EQ(FlatToolButtonsSetting, c.flat) << c.line;
  }
}

TEST_F(Store, DamagedFilesKeepTheValuesAndAreRewritten) {
  // The third entry gives its length, 12, because it starts with a zero byte and would otherwise
  // end there as a C string. The second is cut off but still holds 0xF, a readable number, so the
  // heading colour is not among the values compared below.
  const QByteArray files[] = {
      "",
      "[KyvoPDF]\nDefaults\\Heading%20Colour=0xF",  // cut off in the middle
      QByteArray("\x00\x01\xff\xfe[[[\n\x7f=\x80\n", 12) + QByteArray(4000, '\xff'),
      "[KyvoPDF\nDefaults\\Hint%20State==\n=\n[",
  };
  for (const QByteArray& contents : files) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/Kyvo Consultancy"));
    const QString path = dir.path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf");
    {
      // The inner block closes the file at its end, so the contents are on disk before they are
      // loaded.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(contents);
    }
    // The Conservative set differs from the Enhanced one in both values checked, so falling back
    // to the wrong set would show: the hint state would be 2 instead of 1.
    SetPreferences(ConservativeDefaults);
    LoadPreferences(KyvoPDFKey);
    const PreferenceSet loaded = CurrentPreferences();
    EXPECT_EQ(loaded.hintState, 1);
    EXPECT_EQ(loaded.readOnlyColour, clBtnFace);
    ASSERT_TRUE(SavePreferences(KyvoPDFKey));
    // Opened by its own path, because FilePath() names the fixture's folder and not the one made
    // for this round.
    QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("KyvoPDF/Defaults/Read Only Colour")).toString(), "-2147483633");
    EXPECT_EQ(written.value(QStringLiteral("KyvoPDF/Defaults/Hint State")).toString(), "1");
  }
}

TEST_F(Store, UnwritableStoreLosesNothingElse) {
  // The folder the store would be created in is a file.
  QFile blocker(dir_.path() + QStringLiteral("/Kyvo Consultancy"));
  // Opening for writing creates an empty file under the folder's name, so the folder cannot be
  // made, even by root.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  UseConservativeDefaults();
  EXPECT_FALSE(SavePreferences(KyvoPDFKey));
  EXPECT_EQ(CurrentPreferences(), ConservativeDefaults);
}

// A settings file that is not a regular file (a FIFO, a link to a FIFO or to
// a device) is left alone: nothing is read from it (a FIFO would block the
// start), nothing is renamed over it, and the built-in values stay.
TEST_F(Store, FilesThatAreNotRegularFilesAreLeftAlone) {
  const QString folder = dir_.path() + QStringLiteral("/Kyvo Consultancy");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString fifo = dir_.path() + QStringLiteral("/fifo"), device = dir_.path() + QStringLiteral("/null");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Making a device node needs a privilege that ordinary accounts lack. The result is kept, so the
  // device case can be skipped instead of failing.
  const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  // One object in place of the settings file. "make" puts it at FilePath(), "target" is the object
  // that must survive, which for a link is what it points to, and "type" is the file type it must
  // still have.
  struct Case {
    const char* what;
    std::function<bool()> make;
    QString target;
    mode_t type;
  };
  const Case cases[] = {
      {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(FilePath()).constData(), 0600) == 0; }, FilePath(), S_IFIFO},
      {"a link to a FIFO", [&] { return QFile::link(fifo, FilePath()); }, fifo, S_IFIFO},
      {"a link to a device", [&] { return haveDevice && QFile::link(device, FilePath()); }, device, S_IFCHR},
  };
  for (const Case& c : cases) {
    // Clears what the round before left. For a link this removes the link and not its target.
    QFile::remove(FilePath());
    if (!c.make()) {
      // With a device node at hand, a "make" that fails counts as an error; without one the case
      // is reported and passed over.
      EXPECT_FALSE(haveDevice) << c.what;
      std::printf("not tried: %s (making a device node needs root)\n", c.what);
      continue;
    }
    SetPreferences(EnhancedDefaults);
    LoadPreferences(KyvoPDFKey);
    EXPECT_EQ(CurrentPreferences(), EnhancedDefaults) << c.what;
    UseConservativeDefaults();
    SavePreferences(KyvoPDFKey);
    // stat follows links, so this looks at the target, while isSymLink below looks at the path
    // itself. Both are needed: a save that renamed a new file over a link would leave the target
    // intact but replace the link.
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(c.target).constData(), &after), 0) << c.what;
    EXPECT_EQ(after.st_mode & S_IFMT, c.type) << c.what;
    EXPECT_EQ(QFileInfo(FilePath()).isSymLink(), c.target != FilePath()) << c.what;
  }
}

// A folder where the file should be: the writing says so.
TEST_F(Store, AFolderWhereTheFileShouldBeIsTold) {
  // mkpath creates the last part of the path as a folder too, so a directory stands exactly where
  // the file belongs.
  ASSERT_TRUE(QDir().mkpath(FilePath()));
  EXPECT_EQ(KyvoSettingsFileName(), FilePath());
  // The result is the reason in words, where SavePreferences gives just true or false.
  EXPECT_EQ(WriteSettingsRecords(PreferenceRecords(KyvoPDFKey)), QStringLiteral("it is a folder"));
}

TEST_F(Store, RoundTrip) {
  // All seven values differ from the Enhanced set, which is put in force before loading, so a
  // value left out of saving or loading would come back as its default. The fields are the
  // read-only, heading, list, selection and selection background colours, then the hint state and
  // the flat buttons.
  const PreferenceSet custom{0x00123456, clRed, clWindow, static_cast<TColor>(0x80000018), 0x00ABCDEF, 0, false};
  SetPreferences(custom);
  ASSERT_TRUE(SavePreferences(KyvoPDFKey));
  SetPreferences(EnhancedDefaults);
  LoadPreferences(KyvoPDFKey);
  EXPECT_EQ(CurrentPreferences(), custom);
}
