// Module kelvo006: the browse sorted by grantee name.
#include "browse/Browse.h"

#include "browse/BrowseControlKinds.h"
#include "browse/BrowseProcedure.h"

namespace kelvo::app {

void BrowseByGrantee() {
    BrowseProcedure browse(SORT_BY_GRANTEE);
    browse.run();
}

void InitBrowseByGranteeModule(bool /*ending*/) {
    useBrowseControlKinds();
}

} // namespace kelvo::app
