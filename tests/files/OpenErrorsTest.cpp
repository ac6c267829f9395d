// Bad input at open, create and rebuild: each gives its error and loses nothing. Also the owner password
// setting, the driver options, and that the file's bytes hold no field text.
#include "TestRegister.h"

#include "SqlCipherMaintenance.h"
#include "SqlCipherOpen.h"

#include "kelvo/files/OwnerPassword.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kelvo::files::testing {
namespace {

/// Runs SQL on the register with a raw SQLCipher connection (what a damaged or foreign file looks like).
void rawSql(const std::string& path, const std::string& sql) {
    // The first flag lets the open create the file: PLAIN.RFD does not exist when
    // WrongPasswordAndForeignFilesAreDriverErrors calls this. A failed ASSERT_ ends only this
    // helper, and the calling test runs on.
    detail::DatabaseHandle db;
    ASSERT_TRUE(detail::openKeyed(path, true, false, db).ok());
    auto status = detail::execute(db.get(), sql);
    ASSERT_TRUE(status.ok()) << status.driverText;
}

// A file that cannot be opened gives an empty string, not an error, so a caller that searches the
// bytes must first check that there are some.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenErrors, MissingFileIsNotFoundAndNotCreated) {
    ::setenv("KELVO_OWNER", TestOwner, 1);
    TempFolder folder;
    auto declaration = granteeDeclaration(folder.path() / "GRANTEE.RFD");
    FileInstance file(declaration);
    OPENfile(file);
    EXPECT_EQ(ERRCODE(), FileNotFound);
    EXPECT_EQ(ERROR(), "File Not Found");
    BUILDfile(file);
    EXPECT_EQ(ERRCODE(), FileNotFound);
    // An empty folder rules out more than a new register: a journal or other side file left by the
    // open or the rebuild would fail here too.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(OpenErrors, DefaultNameIsInTheCurrentDirectory) {
    auto declaration = granteeDeclaration("");
    FileInstance file(declaration);
    EXPECT_EQ(NAMEfile(file), "GRANTEE.RFD");
}

TEST_F(RegisterTest, CreateNeverOverwrites) {
    add("A", "Alpha");
    FileInstance second(declaration_);
    CREATEfile(second);
    EXPECT_EQ(ERRCODE(), FileAlreadyExists);
    // Read through the first instance, which stayed open throughout, so the refused create is
    // shown to have left both the record and the open file usable.
    EXPECT_EQ(readAll(*file_, ByCode).size(), 1u);
}

TEST_F(RegisterTest, OpenTwiceIsAlreadyOpen) {
    OPENfile(*file_);
    EXPECT_EQ(ERRCODE(), FileAlreadyOpen);
    EXPECT_TRUE(file_->isOpen());
}

// Three refusals at two depths. A wrong password and a text file both fail as undecipherable with
// 26, SQLite's SQLITE_NOTADB, while the third file decrypts under the right password and fails
// only when a table of the register is looked for.
TEST_F(RegisterTest, WrongPasswordAndForeignFilesAreDriverErrors) {
    add("A", "Alpha");
    CLOSEfile(*file_);
    ::setenv("KELVO_OWNER", "nope", 1);
    OPENfile(*file_);
    EXPECT_EQ(ERRCODE(), FileSystemError);
    EXPECT_EQ(FILEERRORCODE(), "26");
    EXPECT_EQ(FILEERROR(), "file is encrypted or is not a database");
    ::setenv("KELVO_OWNER", TestOwner, 1);

    auto text = folder_.path() / "TEXT.RFD";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // OPENfile reads it. The right password is set again by now, so the error comes from the
    // file's content.
    std::ofstream(text) << "name,address\nnot,a register\n";
    auto foreign = granteeDeclaration(text);
    FileInstance textFile(foreign);
    OPENfile(textFile);
    EXPECT_EQ(ERRCODE(), FileSystemError);
    EXPECT_EQ(FILEERRORCODE(), "26");

    auto plain = folder_.path() / "PLAIN.RFD";
    rawSql(plain.string(), "CREATE TABLE t (x)"); // encrypted under the password, but no register
    auto plainDeclaration = granteeDeclaration(plain);
    FileInstance plainFile(plainDeclaration);
    OPENfile(plainFile);
    EXPECT_EQ(ERRCODE(), FileSystemError);
    EXPECT_NE(FILEERROR().find("no such table"), std::string::npos) << FILEERROR();
}

TEST_F(RegisterTest, AnotherLayoutIsAnInvalidDeclaration) {
    CLOSEfile(*file_);
    auto wider = declaration_;
    wider.fields[Name].width = 60;
    FileInstance file(wider);
    OPENfile(file);
    EXPECT_EQ(ERRCODE(), InvalidRecordDeclaration);
    // Starts from the unchanged declaration, so the fields match and the key's case rule alone
    // differs: the open must compare key rules as well as field widths.
    auto otherRule = declaration_;
    otherRule.keys[ByName].ignoreCase = false;
    FileInstance ruled(otherRule);
    OPENfile(ruled);
    EXPECT_EQ(ERRCODE(), InvalidRecordDeclaration);
}

TEST(OpenErrors, MalformedDeclarationsAreRefused) {
    ::setenv("KELVO_OWNER", TestOwner, 1);
    TempFolder folder;
    auto base = granteeDeclaration(folder.path() / "GRANTEE.RFD");
    std::vector<std::pair<const char*, FileDeclaration>> cases;
    // emplace_back returns the new pair, so each line changes one thing in its own copy and `base`
    // stays valid. The reference is used up within the statement, before the next emplace_back can
    // move the elements.
    cases.emplace_back("no such component", base).second.keys[ByName].component = "NOPE";
    cases.emplace_back("zero width", base).second.fields[Zip].width = 0;
    cases.emplace_back("repeated name", base).second.fields[Zip].name = "ADDR1";
    cases.emplace_back("primary not unique", base).second.keys[ByCode].unique = false;
    cases.emplace_back("bad file name", base).second.name = "GRANTEE.DAT";
    for (auto& [what, declaration] : cases) {
        FileInstance file(declaration);
        CREATEfile(file);
        EXPECT_EQ(ERRCODE(), InvalidRecordDeclaration) << what;
        // The cases share one path, so a file left by one refused create would also stand in the
        // way of the next case.
        EXPECT_FALSE(std::filesystem::exists(declaration.path)) << what;
    }
}

TEST_F(RegisterTest, InvalidKeysAreRebuilt) {
    add("B", "Beta");
    add("A", "Alpha");
    CLOSEfile(*file_);
    // The first damage leaves the mark in kelvo_meta alone, so the open has to notice the missing
    // index by itself. The third shows that the mark 'building' is refused just as 'invalid' is.
    struct Damage {
        const char* what;
        const char* sql;
    } damages[] = {{"a missing index", "DROP INDEX i_KEYGRANTEE"},
                   {"keys marked invalid", "UPDATE kelvo_meta SET value = 'invalid' WHERE name = 'keys'"},
                   {"stale key values", "UPDATE records SET k_KEYGRANTEE = x'00'; UPDATE kelvo_meta SET value = "
                                        "'building' WHERE name = 'keys'"}};
    // The damages hit the same register in turn, so each rebuild must mend it fully before the
    // next round. The refused open leaves the instance closed, which is why OPENfile can follow
    // BUILDfile without FileAlreadyOpen.
    for (const auto& damage : damages) {
        rawSql(declaration_.path, damage.sql);
        OPENfile(*file_);
        EXPECT_EQ(ERRCODE(), KeyFileMustBeRebuilt) << damage.what;
        BUILDfile(*file_);
        EXPECT_EQ(ERRCODE(), 0) << damage.what << ": " << FILEERROR();
        OPENfile(*file_);
        ASSERT_EQ(ERRCODE(), 0) << damage.what;
        EXPECT_EQ(readAll(*file_, ByCode), (std::vector<std::string>{"A/Alpha", "B/Beta"})) << damage.what;
        CLOSEfile(*file_);
    }
}

TEST_F(RegisterTest, RebuildWithDuplicateCodesFailsAndKeepsTheRecords) {
    add("A", "Alpha");
    add("B", "Beta");
    CLOSEfile(*file_);
    // x'41' is the letter A, so both records now carry the code of the first. The code index is
    // dropped beforehand so that it cannot refuse the equal values.
    rawSql(declaration_.path, "DROP INDEX i_KEYGRANTEEID; UPDATE records SET f_GRANTEE_ID = x'41'; "
                              "UPDATE kelvo_meta SET value = 'invalid' WHERE name = 'keys'");
    BUILDfile(*file_);
    EXPECT_EQ(ERRCODE(), CreatesDuplicateKey);
    OPENfile(*file_);
    EXPECT_EQ(ERRCODE(), KeyFileMustBeRebuilt) << "the keys stay marked invalid";
    // The file layer refuses this register, so the records are counted over a raw connection.
    detail::DatabaseHandle db;
    ASSERT_TRUE(detail::openKeyed(declaration_.path, false, true, db).ok());
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM records", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 2);
    // The statement belongs to the connection and has to be finalized before `db` closes it at the
    // end of the test.
    sqlite3_finalize(count);
}

TEST_F(RegisterTest, RebuildRewritesTheKeysOfEveryRecordAcrossBatches) {
    add("A", "Alpha");
    CLOSEfile(*file_);
    // More records than one rebuild batch reads, with gaps in their numbers and stale key values.
    rawSql(declaration_.path,
           "DROP INDEX i_KEYGRANTEEID; DROP INDEX i_KEYGRANTEE; "
           "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 2600) "
           "INSERT INTO records (recno, changes, f_GRANTEE_ID, f_GRANTEE, f_ADDR1, f_ADDR2, f_CITY_STATE, f_ZIP, "
           "memo, k_KEYGRANTEEID, k_KEYGRANTEE) SELECT i * 3, 1, CAST(printf('%03X', i) AS BLOB), "
           "CAST(printf('n%04d', i) AS BLOB), x'', x'', x'', x'', x'', x'00', x'00' FROM n; "
           "UPDATE kelvo_meta SET value = 'invalid' WHERE name = 'keys'");
    BUILDfile(*file_);
    ASSERT_EQ(ERRCODE(), 0) << FILEERROR();
    detail::DatabaseHandle db;
    ASSERT_TRUE(detail::openKeyed(declaration_.path, false, true, db).ok());
    std::vector<std::string> problems;
    ASSERT_TRUE(detail::checkContents(db.get(), declaration_, problems).ok());
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
    OPENfile(*file_);
    ASSERT_EQ(ERRCODE(), 0);
    // Backward by name. The insert made i = 2 to 2600, which is 2599 records, and Alpha makes
    // 2600. The last, i = 2600, has the code A28 (2600 in hexadecimal) and the name n2600, so it
    // comes first, and Alpha comes last.
    auto byName = readAll(*file_, ByName, false);
    ASSERT_EQ(byName.size(), 2600u);
    EXPECT_EQ(byName.front(), "A28/n2600");
    EXPECT_EQ(byName.back(), "A/Alpha");
}

TEST_F(RegisterTest, NoFieldTextIsReadableInTheFile) {
    add("QZX", "Wintergreen Foundation", "Comments that must stay secret");
    // Changes the record that add() left current, so text written by an update is searched for as
    // well as text written by an add.
    file_->setField(Addr1, "4417 Larkspur Avenue");
    PUTfile(*file_);
    CLOSEfile(*file_);
    auto bytes = fileBytes(declaration_.path);
    // In an empty string no text would be found, and the searches below would pass without proving
    // anything.
    ASSERT_GT(bytes.size(), 0u);
    // Eight bytes or more: random ciphertext of this size holds a given shorter text now and then.
    for (const char* text : {"Wintergreen", "Larkspur Avenue", "must stay secret", "SQLite format", "GRANTEE_ID"}) {
        // Besides field and memo text, the list holds the header text of an unencrypted SQLite
        // file and part of a column name, so the header and the schema must be unreadable too.
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;
    }
}

TEST(OwnerPassword, EnvironmentThenSettingsFileElseANamedError) {
    TempFolder folder;
    auto declaration = granteeDeclaration(folder.path() / "GRANTEE.RFD");
    ::setenv("KELVO_OWNER", TestOwner, 1);
    FileInstance file(declaration);
    CREATEfile(file);
    ASSERT_EQ(ERRCODE(), 0);

    ::unsetenv("KELVO_OWNER");
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    // Neither source has a password here: the variable is unset, and the settings folder points
    // into the temporary folder, which keeps the settings of whoever runs the test out of it.
    OPENfile(file);
    EXPECT_EQ(ERRCODE(), OwnerPasswordNotSet);
    EXPECT_NE(ERROR().find("KELVO_OWNER"), std::string::npos);
    EXPECT_NE(ERROR().find("owner="), std::string::npos);
    EXPECT_EQ(ERROR().find(TestOwner), std::string::npos);

    const auto settings = folder.path() / "kelvo" / "kelvo.conf";
    std::filesystem::create_directories(settings.parent_path());
    // The comment line, the foreign setting and the blanks around the name and value must all be
    // passed over for the password to come out exact.
    std::ofstream(settings) << "# settings\nother = 1\n owner = " << TestOwner << " \n";
    // Set explicitly, since a new file's mode depends on the umask and commonly lets others read
    // it.
    std::filesystem::permissions(settings, std::filesystem::perms(0600));
    EXPECT_EQ(ownerSettingsFile(), settings.string());
    OPENfile(file);
    EXPECT_EQ(ERRCODE(), 0) << ERROR();
    // Closed so that the opens below get as far as the settings file instead of ending with
    // FileAlreadyOpen.
    CLOSEfile(file);

    // Any permission of the group or of others refuses the file, with the way to mend it.
    for (const unsigned mode : {0640U, 0604U, 0620U, 0602U, 0610U, 0644U}) {
        // A failure prints the mode in decimal: 0640 appears as 416.
        SCOPED_TRACE(mode);
        std::filesystem::permissions(settings, std::filesystem::perms(mode));
        OPENfile(file);
        EXPECT_EQ(ERRCODE(), OwnerSettingsNotPrivate);
        EXPECT_EQ(ERROR(), "Settings File Open To Other Users (chmod 600 kelvo.conf)");
        EXPECT_NE(FILEERROR().find(settings.string() + " is open to other users"), std::string::npos) << FILEERROR();
        EXPECT_NE(FILEERROR().find("chmod 600 " + settings.string()), std::string::npos) << FILEERROR();
        EXPECT_EQ(FILEERROR().find(TestOwner), std::string::npos);
        EXPECT_FALSE(file.isOpen());
    }
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("KELVO_OWNER", TestOwner, 1);
}

TEST_F(RegisterTest, DriverOptions) {
    // Option names and values are matched without regard to case, and the reply is in lower case:
    // "quickscan=ON" answers "on". An unknown name, a bad or absent value and an empty option all
    // give an empty reply with the error.
    struct Case {
        const char* option;
        int error;
        const char* reply;
    } cases[] = {{"QUICKSCAN=on", 0, "on"}, {"QUICKSCAN=off", 0, "off"}, {"quickscan=ON", 0, "on"},
                 {"Recover=10", 0, "10"},   {"QUICKSCAN=maybe", 75, ""}, {"Recover=soon", 75, ""},
                 {"Recover=", 75, ""},      {"FASTWRITE=on", 75, ""},    {"", 75, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(SENDfile(*file_, c.option), c.reply) << c.option;
        EXPECT_EQ(ERRCODE(), c.error) << c.option;
    }
}

TEST_F(RegisterTest, ErrorStateFollowsTheLocator) {
    // Static, so that the lambda below can return it without a capture.
    static ThreadFileState other;
    OPENfile(*file_);
    ASSERT_EQ(ERRCODE(), FileAlreadyOpen);
    setThreadFileStateLocator([]() -> ThreadFileState& { return other; });
    EXPECT_EQ(ERRCODE(), 0);
    // The error of this read must land in `other`; the FileAlreadyOpen from before stays in the
    // state that the locator has switched away from.
    GETfileptr(*file_, 0);
    EXPECT_EQ(ERRCODE(), RecordNotAvailable);
    // Null brings back the process-wide state. Without it, later tests in this process would go on
    // using `other`.
    setThreadFileStateLocator(nullptr);
    EXPECT_EQ(ERRCODE(), FileAlreadyOpen) << "the process-wide state kept its own error";
}

} // namespace
} // namespace kelvo::files::testing
