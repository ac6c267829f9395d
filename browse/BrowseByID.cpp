// Module kelvo002: the browse sorted by grantee code.
#include "browse/Browse.h"

#include "browse/BrowseControlKinds.h"
#include "browse/BrowseProcedure.h"

namespace kelvo::app {

void BrowseByID() {
    BrowseProcedure browse(SORT_BY_ID);
    browse.run();
}

void InitBrowseByIDModule(bool /*ending*/) {
    useBrowseControlKinds();
}

} // namespace kelvo::app
