// The grantee file's per-thread instances and the accessors for the running thread's record, memo and keys.
#include "shell/GranteeFile.h"

#include "kelvo/runtime/PerThread.h"

namespace kelvo::app {
namespace {

/// What each thread holds of the grantee file.
struct ThreadGranteeFile {
    files::FileInstance instance{granteeDeclaration()};
};

const rt::PerThread<ThreadGranteeFile> granteeFiles;

} // namespace

files::FileInstance& GRANTEE() {
    return granteeFiles->instance;
}

std::span<char> GranteeRecord() {
    return GRANTEE().record();
}
std::span<char> granteeField(GranteeField field) {
    return GRANTEE().field(field);
}
std::span<char> GID_GRANTEE_ID() {
    return granteeField(GID_GRANTEE_ID_FIELD);
}
std::span<char> GID_GRANTEE() {
    return granteeField(GID_GRANTEE_FIELD);
}
std::span<char> GID_ADDR1() {
    return granteeField(GID_ADDR1_FIELD);
}
std::span<char> GID_ADDR2() {
    return granteeField(GID_ADDR2_FIELD);
}
std::span<char> GID_CITY_STATE() {
    return granteeField(GID_CITY_STATE_FIELD);
}
std::span<char> GID_ZIP() {
    return granteeField(GID_ZIP_FIELD);
}
std::span<char> GID_COMMENTS() {
    return GRANTEE().memo();
}

files::Key& GID_KEYGRANTEEID() {
    return GRANTEE().key(GID_KEYGRANTEEID_INDEX);
}
files::Key& GID_KEYGRANTEE() {
    return GRANTEE().key(GID_KEYGRANTEE_INDEX);
}

} // namespace kelvo::app
