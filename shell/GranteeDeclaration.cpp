// The grantee file's declaration, built once from the record layout.
#include "shell/GranteeDeclaration.h"

#include <string>

namespace kelvo::app {
namespace {

files::FileDeclaration buildDeclaration() {
    files::FileDeclaration declaration;
    declaration.name = "GRANTEE";
    declaration.prefix = "GID";
    for (const GranteeFieldLayout& field : GRANTEE_RECORD_LAYOUT) {
        declaration.fields.push_back({std::string(field.name), field.width});
    }
    // Both keys ascending, case ignored, blank values not entered; the code is the primary key.
    declaration.keys = {
        {"KEYGRANTEEID", "GRANTEE_ID", true, true, true, true},
        {"KEYGRANTEE", "GRANTEE", false, true, true, false},
    };
    declaration.memo = files::MemoDeclaration{"COMMENTS", GID_COMMENTS_SIZE};
    return declaration;
}

} // namespace

const files::FileDeclaration& granteeDeclaration() {
    static const files::FileDeclaration declaration = buildDeclaration();
    return declaration;
}

} // namespace kelvo::app
