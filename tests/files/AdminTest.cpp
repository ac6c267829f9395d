// kelvo-admin, run as a program in a temporary folder: the CSV round trip, refusals that write nothing,
// the demo data and the check.
#include "CutOffWrite.h"
#include "TestRegister.h"

#include "SqlCipherOpen.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

namespace kelvo::files::testing {
namespace {

// Runs kelvo-admin as a child process through the shell and judges it by its exit code, its two
// output streams and the files it leaves behind. The program works in a "work" folder, while its
// CSV input and captured output lie one level up, so a listing of "work" shows none of the test's
// own capture files. The owner password reaches the program through the environment, which child
// processes inherit. Most tests create a register and keep its dump as a reference, then damage,
// lock or cut off the file and compare what dump and check say next.
struct AdminRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class Admin : public ::testing::Test {
protected:
    // Set afresh for each test, overwriting what is there, because one test replaces this variable
    // and then unsets it.
    Admin() { ::setenv("KELVO_OWNER", TestOwner, 1); }

    /// Runs kelvo-admin in the work folder; `wrapper` (a command that runs the command after it) goes before it.
    AdminRun admin(const std::string& arguments, const std::string& wrapper = "") {
        auto outFile = folder_.path() / "out.txt";
        auto errFile = folder_.path() / "err.txt";
        // The paths are quoted for the shell but `arguments` is not, so "create --demo 400"
        // arrives as three arguments. The shell itself changes folder and opens the two output
        // files before `wrapper` starts, so a wrapper that switches to another user needs no right
        // to create them.
        std::string command = "cd '" + folder_.path().string() + "/work' && " + wrapper + " '" + KELVO_ADMIN + "' " +
                              arguments + " >'" + outFile.string() + "' 2>'" + errFile.string() + "'";
        // Has to come before the command runs, since that begins with a cd into this folder.
        std::filesystem::create_directories(folder_.path() / "work");
        AdminRun run;
        int status = std::system(command.c_str());
        // An exit code exists only when the process ended by exiting; otherwise the result is -1,
        // which no test expects.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = read(outFile);
        run.err = read(errFile);
        return run;
    }

    // Binary mode keeps CR LF as it is, which the exact comparisons rely on. A file that cannot be
    // opened reads as an empty string.
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // program is started on it. From the work folder the file is ../in.csv.
    void writeCsv(const std::string& text) { std::ofstream(folder_.path() / "in.csv", std::ios::binary) << text; }

    // The order of the names is unspecified, so a test expecting more than one sorts them. The
    // work folder must exist already, or the iterator throws.
    [[nodiscard]] std::vector<std::string> workFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "work")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    [[nodiscard]] std::string registerPath() const { return (folder_.path() / "work" / "GRANTEE.RFD").string(); }

    /// Runs `sql` on the register, opened read-write through the driver's keyed open.
    void alter(const std::string& sql) {
        detail::DatabaseHandle db;
        // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(detail::openKeyed(registerPath(), false, false, db).ok());
        auto status = detail::execute(db.get(), sql);
        ASSERT_TRUE(status.ok()) << sql << ": " << status.driverText;
    }

    TempFolder folder_;
};

// Seven columns, so a record with just a code and a name is "A,Alpha" followed by five commas.
const std::string Header = "GRANTEE_ID,GRANTEE,ADDR1,ADDR2,CITY_STATE,ZIP,COMMENTS\r\n";

/// A comment of `letters` letters with `breaks` line feeds spread through it.
std::string longComment(std::size_t letters, std::size_t breaks) {
    std::string comment;
    for (std::size_t i = 0; i < letters; ++i) {
        comment += static_cast<char>('a' + i % 26);
        // A break follows every (letters / breaks)th letter, beginning with the first, until there
        // are enough. For 4951 letters and 50 breaks the step is 99: the breaks come after letters
        // 0, 99 and so on to 4851, and the count stops a 51st at 4950. `breaks` must be neither
        // zero nor more than `letters`, or the division or remainder would be by zero.
        if (i % (letters / breaks) == 0 && std::count(comment.begin(), comment.end(), '\n') < std::ptrdiff_t(breaks)) {
            comment += '\n';
        }
    }
    return comment;
}

TEST_F(Admin, CommentLineBreaksAreStoredAsCrLf) {
    // Every form of line break becomes CR LF; a comment that then takes exactly 5,000 bytes is taken whole.
    const std::string longest = longComment(4900, 50);
    std::string longestCrLf;
    for (char c : longest) {
        longestCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // 4900 letters and 50 breaks of two bytes each make exactly the limit, although the CSV itself
    // holds only 4950 bytes for this comment.
    ASSERT_EQ(longestCrLf.size(), 5000u);
    // The first comment mixes LF, CR and CR LF and ends in a break: the CR LF pair must count as
    // one break, and the last one must not be trimmed.
    writeCsv(Header + "A,Alpha,,,,,\"one\ntwo\rthree\r\nfour\n\"\r\nB,Beta,,,,,\"" + longest + "\"\r\n");
    auto created = admin("create --csv ../in.csv");
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(admin("dump").out,
              Header + "A,Alpha,,,,,\"one\r\ntwo\r\nthree\r\nfour\r\n\"\r\nB,Beta,,,,,\"" + longestCrLf + "\"\r\n");
}

TEST_F(Admin, CsvRoundTripIsExact) {
    // The dump is compared byte for byte, so this text quotes just the fields that need it. It
    // also holds two blank codes, which do not count as duplicates, a lower-case code that keeps
    // its case, and records that are not in code order.
    auto csv = Header + "ZZ9,\"Quotes \"\"and\"\", commas\",1 Main St,,\"Dayton, OH\",45402,\r\n" +
               ",No Code Grantee,,,,,\"Line one\r\nline two, with \xE2\x82\xAC and caf\xC3\xA9\"\r\n" +
               "abc,lower case code \xE2\x80\x93 kept,2 Elm Rd,Suite 5,Oslo,Norway,x\r\n" +
               ",Second blank code,,,,,\r\n";
    writeCsv(csv);
    auto created = admin("create --csv ../in.csv");
    ASSERT_EQ(created.exitCode, 0) << created.err;
    auto dumped = admin("dump");
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
    EXPECT_EQ(dumped.out, csv);
    auto checked = admin("check");
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(workFiles(), std::vector<std::string>{"GRANTEE.RFD"}) << "no journal or build file left";

    // A register already there makes create fail, and the dump below shows that its records
    // survived the attempt.
    auto again = admin("create");
    EXPECT_NE(again.exitCode, 0);
    EXPECT_NE(again.err.find("not overwritten"), std::string::npos) << again.err;
    EXPECT_EQ(admin("dump").out, csv) << "the register is untouched";
}

TEST_F(Admin, BadCsvNamesItsLineAndWritesNothing) {
    struct Case {
        const char* what;
        std::string csv;
        const char* expected; // in the message
    } cases[] = {
        {"not in Windows-1252", Header + "A,Alpha,,,,,\r\nB,Omega \xCE\xA9,,,,,\r\n", "line 3, GRANTEE: character 7"},
        {"invalid UTF-8", Header + "A,\xFF,,,,,\r\n", "line 2, GRANTEE"},
        {"unclosed quote", Header + "A,\"Alpha,,,,,\r\n", "line 2: a quoted field is not closed"},
        {"stray quote", Header + "A,Al\"pha,,,,,\r\n", "line 2: a quote inside"},
        {"too few fields", Header + "A,Alpha,,,,\r\n", "line 2: 6 fields, expected 7"},
        {"too long", Header + "ABCD,Alpha,,,,,\r\n", "line 2, GRANTEE_ID: 4 characters, at most 3"},
        {"duplicate code", Header + "A,Alpha,,,,,\r\nb,Beta,,,,,\r\na,Again,,,,,\r\n", "line 4: Creates Duplicate Key"},
        {"multi-line record counts its lines", Header + "A,\"x\r\ny\",,,,,\r\nB,Omega \xCE\xA9,,,,,\r\n", "line 4"},
        {"bad header", "ID,NAME\r\n", "line 1: the header"},
        {"comment too long once its 50 line feeds are CR LF",
         Header + "A,Alpha,,,,,\r\nB,Beta,,,,,\"" + longComment(4951, 50) + "\"\r\n",
         "line 3, COMMENTS: 5051 characters with each line break as CR LF, at most 5000"},
    };
    for (const auto& c : cases) {
        writeCsv(c.csv);
        auto run = admin("create --csv ../in.csv");
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.what << ": " << run.err;
        // The cases share one folder, so an empty listing also means that the next case does not
        // meet a register left by this one.
        EXPECT_TRUE(workFiles().empty()) << c.what;
    }
}

TEST_F(Admin, UsageErrors) {
    // Exit code 2 stands for a command line that cannot be understood; a proper command that
    // fails, such as the dump below without a register, gives 1.
    for (const char* arguments : {"", "create --demo", "create --demo x", "create --csv", "dump extra", "frob"}) {
        EXPECT_EQ(admin(arguments).exitCode, 2) << arguments;
    }
    auto missing = admin("dump");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("File Not Found (2)"), std::string::npos) << missing.err;
}

TEST_F(Admin, DemoDataIsDeterministicWithUniqueCodes) {
    ASSERT_EQ(admin("create --demo 400").exitCode, 0);
    auto first = admin("dump").out;
    // Needed because create refuses to replace an existing register.
    std::filesystem::remove(folder_.path() / "work" / "GRANTEE.RFD");
    ASSERT_EQ(admin("create --demo 400").exitCode, 0);
    EXPECT_EQ(admin("dump").out, first);

    std::istringstream lines(first);
    std::string line;
    std::set<std::string> codes;
    int records = 0;
    int withComments = 0;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // A record's first line is known by the comma after its three-character code. The count of
        // 400 below would be off if a demo code had another length or a continuation line happened
        // to look like this.
        if (line.size() < 4 || line[3] != ',') {
            continue; // a continuation line of a multi-line comment
        }
        ++records;
        codes.insert(line.substr(0, 3));
        // getline takes off the LF but leaves the CR, so a record without a comment ends in a
        // comma and a CR. Anything else before the CR is comment text, also when the comment goes
        // on over further lines.
        withComments += line.back() != '\r' || line[line.size() - 2] != ',';
    }
    EXPECT_EQ(records, 400);
    EXPECT_EQ(codes.size(), 400u);
    EXPECT_GT(withComments, 20);
    EXPECT_LT(withComments, 200);
    EXPECT_EQ(admin("check").exitCode, 0);
}

TEST_F(Admin, CheckReportsDamagedKeys) {
    ASSERT_EQ(admin("create --demo 20").exitCode, 0);
    // Changes only the stored key, to the single byte 41 hex; the record's own fields stay, so the
    // two no longer agree.
    alter("UPDATE records SET k_KEYGRANTEE = x'41' WHERE recno = 7");
    auto run = admin("check");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("record 7: its entry in key KEYGRANTEE does not match"), std::string::npos) << run.err;
}

TEST_F(Admin, DumpAndCheckRollBackAWriteCutOffByACrash) {
    ASSERT_EQ(admin("create --demo 2000").exitCode, 0);
    auto before = admin("dump").out;
    killWriterMidTransaction(registerPath());
    auto dumped = admin("dump");
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
    // Compared inside EXPECT_TRUE so that a failure does not print two dumps of 2000 records.
    EXPECT_TRUE(dumped.out == before) << "the dump shows the register as it was before the cut-off write";
    EXPECT_FALSE(std::filesystem::exists(registerPath() + "-journal"));

    // The dump above has already rolled the first cut-off write back and its journal is gone, so
    // check needs a new one to deal with.
    killWriterMidTransaction(registerPath());
    auto checked = admin("check");
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_TRUE(admin("dump").out == before);
}

TEST_F(Admin, WithoutWriteAccessACutOffWriteIsNamedAndLeftAlone) {
    ASSERT_EQ(admin("create --demo 200").exitCode, 0);
    killWriterMidTransaction(registerPath());
    auto journal = registerPath() + "-journal";
    auto registerBytes = read(registerPath());
    auto journalBytes = read(journal);
    namespace fs = std::filesystem;
    // The outer folder stays open to passing through, since the program may run as another user.
    // The work folder loses write permission, which keeps files in it from being created or
    // removed, and the register and journal become read-only.
    fs::permissions(folder_.path(), fs::perms(0755));
    fs::permissions(folder_.path() / "work", fs::perms(0555));
    fs::permissions(registerPath(), fs::perms(0444));
    fs::permissions(journal, fs::perms(0444));
    // Permissions do not hold the superuser back: run as nobody then.
    std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    for (const char* command : {"dump", "check"}) {
        auto run = admin(command, asUser);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("must be opened once with write access"), std::string::npos)
            << command << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << command;
    }
    EXPECT_TRUE(read(registerPath()) == registerBytes) << "the register is untouched";
    EXPECT_TRUE(read(journal) == journalBytes) << "the journal is untouched";
    // Without write permission on the folder an ordinary user could not remove the files in it
    // afterwards.
    fs::permissions(folder_.path() / "work", fs::perms(0755));
}

TEST_F(Admin, DumpOfADamagedCopyEndsNamingTheDamage) {
    ASSERT_EQ(admin("create --demo 2000").exitCode, 0);
    auto before = admin("dump").out;
    damageAsACopyWithoutItsJournal(registerPath());
    // Reading "the next record after the last one" went round a damaged tree for ever; a minute is plenty.
    auto dumped = admin("dump", "timeout 60");
    EXPECT_EQ(dumped.exitCode, 1);
    EXPECT_NE(dumped.err.find("cannot read GRANTEE.RFD: File System Error (90): the file is damaged: "),
              std::string::npos)
        << dumped.err;
    EXPECT_NE(dumped.err.find("out of order"), std::string::npos) << dumped.err;
    EXPECT_EQ(dumped.out.rfind(Header, 0), 0u) << "what can be read is printed";
    EXPECT_GT(dumped.out.size(), before.size() / 2);
    // The allowance is 1,200,000 bytes on top of the intact dump, so some repetition passes but an
    // endless one does not.
    EXPECT_LE(dumped.out.size(), before.size() + 2000 * 300 * 2) << "no record is printed over and over";
    auto checked = admin("check");
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.err.find("out of order"), std::string::npos) << checked.err;
}

TEST_F(Admin, DumpReadsARegisterWhoseKeysMustBeRebuilt) {
    ASSERT_EQ(admin("create --demo 50").exitCode, 0);
    auto before = admin("dump").out;
    // One index is missing and the register is marked as having invalid keys, yet the dump must
    // come out the same.
    alter("DROP INDEX i_KEYGRANTEE; UPDATE kelvo_meta SET value = 'invalid' WHERE name = 'keys'");
    auto dumped = admin("dump");
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
    EXPECT_TRUE(dumped.out == before);
}

TEST_F(Admin, DumpIsOneSnapshotWhileAnotherStationWrites) {
    constexpr int Records = 20000;
    ASSERT_EQ(admin("create --demo " + std::to_string(Records)).exitCode, 0);
    // The other station marks the first and the last record alike in each of its transactions, and says
    // when the first is committed.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        detail::DatabaseHandle db;
        if (!detail::openKeyed(registerPath(), false, false, db).ok()) {
            ::_exit(1);
        }
        sqlite3_busy_timeout(db.get(), 10000);
        bool told = false;
        // Starting at 100000 keeps each mark at six digits for the length of the test, so "mark "
        // and its number are always the 11 characters compared at the end.
        for (int mark = 100000;; ++mark) {
            // Both records change in one transaction, so any single committed state shows the same
            // mark in each. A dump that read them from different states would show two different
            // marks.
            auto sql = "BEGIN IMMEDIATE; UPDATE records SET memo = 'mark " + std::to_string(mark) +
                       "' WHERE recno IN (1, " + std::to_string(Records) + "); COMMIT";
            if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && !told) {
                told = ::write(started[1], "!", 1) == 1;
            }
            // A station's writes come at a human pace; back to back they would shut every reader out.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    char signal = 0;
    // Blocks until the writer's first commit, so the dump cannot run before both records carry a
    // mark. The writer goes on during the dump and is killed only after it; its loop has no other
    // end.
    ASSERT_EQ(::read(started[0], &signal, 1), 1);
    ::close(started[0]);
    ::close(started[1]);
    auto dumped = admin("dump");
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    auto first = dumped.out.find("mark ");
    auto last = dumped.out.rfind("mark ");
    ASSERT_NE(first, last) << "both marked records are in the dump";
    EXPECT_EQ(dumped.out.substr(first, 11), dumped.out.substr(last, 11)) << "the dump mixes two states";
}

// A refusal names the register and the error behind it: a wrong owner password, and a settings file that
// other users may read (with the way to mend it).
TEST_F(Admin, ARefusalNamesTheRegisterAndItsError) {
    ASSERT_EQ(admin("create").exitCode, 0);
    ::setenv("KELVO_OWNER", "not the owner", 1);
    for (const char* command : {"dump", "check"}) {
        auto run = admin(command);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("GRANTEE.RFD: File System Error (90): file is encrypted or is not a database (26)"),
                  std::string::npos)
            << run.err;
    }

    const auto settings = folder_.path() / "config" / "kelvo" / "kelvo.conf";
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(settings) << "owner=" << TestOwner << "\n";
    // Read permission for the group is enough to have the file refused. The owner variable is then
    // unset, so that the password has to come from this file.
    std::filesystem::permissions(settings, std::filesystem::perms(0640));
    ::unsetenv("KELVO_OWNER");
    ::setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
    for (const char* command : {"dump", "check"}) {
        auto run = admin(command);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("GRANTEE.RFD: Settings File Open To Other Users (chmod 600 kelvo.conf) (92): " +
                               settings.string() + " is open to other users (mode 640)"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("chmod 600 " + settings.string()), std::string::npos) << run.err;
    }
    std::filesystem::permissions(settings, std::filesystem::perms(0600));
    // The same file with mode 600 is accepted, which shows that its mode was the only reason for
    // the refusals.
    EXPECT_EQ(admin("check").exitCode, 0);
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Admin, CheckNamesWhatTheDriverWouldNeverWrite) {
    // The first two cases are one byte over their limits, 5001 against 5000 and 41 against 40. In
    // the last one the index has the expected name but another definition, so comparing names
    // alone would miss it.
    struct Case {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"UPDATE records SET memo = zeroblob(5001) WHERE recno = 3",
         "record 3: memo COMMENTS holds 5001 bytes, at most 5000"},
        {"UPDATE records SET f_ADDR1 = zeroblob(41) WHERE recno = 4",
         "record 4: field ADDR1 holds 41 bytes, its width is 40"},
        {"CREATE TRIGGER t AFTER INSERT ON records BEGIN SELECT 1; END",
         "schema: trigger t was not made by the register's driver"},
        {"CREATE TABLE notes (x)", "schema: table notes was not made by the register's driver"},
        {"DROP INDEX i_KEYGRANTEE; CREATE INDEX i_KEYGRANTEE ON records (k_KEYGRANTEE)",
         "schema: index i_KEYGRANTEE is not the one the register's driver makes"},
    };
    for (const auto& c : cases) {
        // Each case damages the register, so the next starts from a new one. On the first round
        // there is nothing to remove, which is not an error.
        std::filesystem::remove(registerPath());
        ASSERT_EQ(admin("create --demo 20").exitCode, 0);
        alter(c.sql);
        auto run = admin("check");
        EXPECT_EQ(run.exitCode, 1) << c.sql;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.sql << ": " << run.err;
    }
}

TEST_F(Admin, WorkFilesOfAKilledCreateAreListedByCheckAndRemovedByTheNextCreate) {
    auto work = folder_.path() / "work";
    std::filesystem::create_directories(work);
    // Started by fork and exec rather than through admin(), because the process id is needed, both
    // to kill the program and to know its work file's name. A million records keep it busy long
    // enough to be caught at work.
    pid_t create = ::fork();
    ASSERT_GE(create, 0);
    if (create == 0) {
        if (::chdir(work.c_str()) == 0) {
            ::execl(KELVO_ADMIN, KELVO_ADMIN, "create", "--demo", "1000000", nullptr);
        }
        ::_exit(127);
    }
    // For process 4711 the name is .GRANTEE.RFD.building-4711.
    auto left = "." + std::string("GRANTEE.RFD.building-") + std::to_string(create);
    // Waits at most 2000 times 5 ms, about ten seconds, for the work file to appear.
    for (int wait = 0; wait < 2000 && !std::filesystem::exists(work / left); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(create, SIGKILL);
    ::waitpid(create, nullptr, 0);
    ASSERT_TRUE(std::filesystem::exists(work / left)) << "the create was killed before it began";
    std::ofstream(work / (left + "-journal")) << "a journal it might have had";
    // A work file whose process runs is some create's work in progress.
    auto running = ".GRANTEE.RFD.building-" + std::to_string(::getpid());
    std::ofstream(work / running) << "in progress";

    auto checked = admin("check");
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.err.find("GRANTEE.RFD: work file " + left + " was left by a create that did not finish"),
              std::string::npos)
        << checked.err;
    EXPECT_NE(checked.err.find(left + "-journal was left"), std::string::npos) << checked.err;
    EXPECT_EQ(checked.err.find(running), std::string::npos) << checked.err;

    ASSERT_EQ(admin("create --demo 10").exitCode, 0);
    auto names = workFiles();
    std::sort(names.begin(), names.end());
    // The dot sorts before the letter G, so the work file comes first. Both files of the killed
    // create are gone, while the one of a running process stays and does not make check fail.
    EXPECT_EQ(names, (std::vector<std::string>{running, "GRANTEE.RFD"}));
    EXPECT_EQ(admin("check").exitCode, 0);
}

} // namespace
} // namespace kelvo::files::testing
