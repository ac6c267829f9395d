// The file-layer test fixtures.
#include "TestRegister.h"

#include <cstdlib>
#include <unistd.h>

namespace kelvo::files::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-files-XXXXXX").string();
    // mkdtemp replaces the six X characters inside `pattern` itself, so afterwards the string is
    // the real path.
    char* made = ::mkdtemp(pattern.data());
    // An EXPECT, because the ASSERT macros return a value and cannot stand in a constructor.
    EXPECT_NE(made, nullptr);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The overload with an error code does not throw for a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(path_, error);
}

FileDeclaration granteeDeclaration(const std::filesystem::path& path) {
    FileDeclaration declaration;
    declaration.name = "GRANTEE";
    declaration.prefix = "GID";
    // The order must match GranteeField, and that of the keys GranteeKey: the tests index both
    // lists with those enumerators.
    declaration.fields = {{"GRANTEE_ID", 3}, {"GRANTEE", 56},    {"ADDR1", 40},
                          {"ADDR2", 40},     {"CITY_STATE", 30}, {"ZIP", 30}};
    declaration.keys = {{"KEYGRANTEEID", "GRANTEE_ID", true, true, true, true},
                        {"KEYGRANTEE", "GRANTEE", false, true, true, false}};
    declaration.memo = MemoDeclaration{"COMMENTS", 5000};
    declaration.path = path.string();
    return declaration;
}

// `folder_` is declared before `declaration_` in the class, so the folder exists when its path is
// used here.
RegisterTest::RegisterTest() : declaration_(granteeDeclaration(folder_.path() / "GRANTEE.RFD")) {
    ::setenv("KELVO_OWNER", TestOwner, 1);
    file_ = std::make_unique<FileInstance>(declaration_);
    CREATEfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << FILEERROR();
    OPENfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << FILEERROR();
}

RegisterTest::~RegisterTest() {
    // Ends a transaction that a failed test left open, and does no harm when there is none. The
    // file is then closed before the folder is removed with it.
    ROLLBACK();
    file_.reset();
}

std::int64_t RegisterTest::add(std::string_view code, std::string_view name, std::string_view memo) {
    // Empties the buffer, so that an address from the record before does not end up in this one.
    file_->clear();
    file_->setField(Code, code);
    file_->setField(Name, name);
    file_->setMemo(memo);
    ADDfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << "adding " << code << ": " << ERROR() << " " << FILEERROR();
    return file_->currentRecord();
}

// The records pass through the buffer of `instance`, so a caller's unsaved fields are lost and
// another record may be current afterwards.
std::vector<std::string> RegisterTest::readAll(FileInstance& instance, std::size_t key, bool forward) {
    View view(instance);
    SETkey(instance.key(key));
    OPENfile(view, ViewOpenMode);
    EXPECT_EQ(ERRCODE(), 0);
    std::vector<std::string> seen;
    for (;;) {
        forward ? NEXTfile(view) : PREVIOUSfile(view);
        // Any error ends the loop, so a failing read cannot repeat for ever. RecordNotAvailable is
        // the normal end of the data, and another code fails the test.
        if (ERRCODE() != 0) {
            EXPECT_EQ(ERRCODE(), RecordNotAvailable);
            break;
        }
        seen.push_back(std::string(instance.fieldText(Code)) + "/" + std::string(instance.fieldText(Name)));
    }
    return seen;
}

LockHolder::LockHolder(const std::string& file, const char* mode, int milliseconds) {
    std::string command =
        std::string("'") + KELVO_LOCK_HOLDER + "' '" + file + "' " + mode + " " + std::to_string(milliseconds);
    pipe_ = ::popen(command.c_str(), "r");
    char line[32] = {};
    // fgets blocks until the other process prints its line, so the constructor returns once the
    // lock is held. If the process ends without a line, `holding_` stays false.
    holding_ = pipe_ != nullptr && std::fgets(line, sizeof line, pipe_) != nullptr && std::string(line) == "locked\n";
}

LockHolder::~LockHolder() {
    // pclose waits for the process to end, so the destructor can take as long as the lock still
    // has to run.
    if (pipe_ != nullptr) {
        ::pclose(pipe_);
    }
}

} // namespace kelvo::files::testing
