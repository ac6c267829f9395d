// Reads of a damaged register end: a copy taken without its journal after a crash, walked record by record
// and through views in both directions, ends with an error naming the damage instead of handing records
// round in circles.
#include "CutOffWrite.h"
#include "TestRegister.h"

#include <cstdlib>

namespace kelvo::files::testing {
namespace {

constexpr int Records = 2000;
/// Far more reads than the register holds records: a walk that gets here goes round in circles.
constexpr int Endless = 10 * Records;

class DamagedFile : public ::testing::Test {
protected:
    DamagedFile() : declaration_(granteeDeclaration(folder_.path() / "GRANTEE.RFD")) {
        ::setenv("KELVO_OWNER", TestOwner, 1);
        auto command =
            "cd '" + folder_.path().string() + "' && '" + KELVO_ADMIN + "' create --demo " + std::to_string(Records);
        EXPECT_EQ(std::system(command.c_str()), 0);
        damageAsACopyWithoutItsJournal(declaration_.path);
        file_ = std::make_unique<FileInstance>(declaration_);
        OPENfile(*file_, ReadOnlyDenyNone);
        EXPECT_EQ(ERRCODE(), 0) << FILEERROR();
    }

    TempFolder folder_;
    FileDeclaration declaration_;
    std::unique_ptr<FileInstance> file_;
};

TEST_F(DamagedFile, AWalkInRecordNumberOrderEndsNamingTheDamage) {
    int reads = 0;
    std::int64_t after = 0;
    for (NEXTfileptr(*file_, after); ERRCODE() == 0 && reads < Endless; NEXTfileptr(*file_, after)) {
        after = file_->currentRecord();
        ++reads;
    }
    EXPECT_LT(reads, Records);
    EXPECT_EQ(ERRCODE(), FileSystemError);
    EXPECT_NE(FILEERROR().find("the file is damaged: record "), std::string::npos) << FILEERROR();
}

TEST_F(DamagedFile, ViewsEndInBothDirections) {
    for (std::size_t key : {ByCode, ByName}) {
        for (bool forward : {true, false}) {
            View view(*file_);
            SETkey(file_->key(key));
            OPENfile(view, ViewOpenMode);
            ASSERT_EQ(ERRCODE(), 0);
            int reads = 0;
            do {
                forward ? NEXTfile(view) : PREVIOUSfile(view);
            } while (ERRCODE() == 0 && ++reads < Endless);
            EXPECT_LT(reads, Endless) << "key " << key << (forward ? " forward" : " backward");
            EXPECT_TRUE(ERRCODE() == RecordNotAvailable || ERRCODE() == FileSystemError) << ERRCODE();
        }
    }
}

} // namespace
} // namespace kelvo::files::testing
