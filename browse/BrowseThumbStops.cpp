// The browse's thumb stops: the 100 key values, spread evenly between the first and the last key value of
// the browse key, that the positions of the list's thumb stand for. Two records are read, under quick scan,
// whatever the size of the register; the shared key-stop procedures do the arithmetic.
#include "browse/BrowseProcedure.h"

#include "shell/KeyStops.h"
#include "shell/ShowWarning.h"
#include "shell/WarningTable.h"

#include "kelvo/files/ErrorCodes.h"
#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ReadTransaction.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Events.h"

namespace kelvo::app {
namespace {

/// How one end of the key was read.
enum class EndRead { Found, Empty, Failed };

EndRead checkRead() {
    const int error = files::ERRCODE();
    if (error == files::NoError) {
        return EndRead::Found;
    }
    if (error == files::RecordNotAvailable) {
        return EndRead::Empty;
    }
    (void)ShowWarning(WARN_RECORD_RETRIEVAL_ERROR, "GRANTEE");
    rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
    return EndRead::Failed;
}

} // namespace

void BrowseProcedure::ComputeThumbStops() {
    const files::ReadTransaction reads(GRANTEE());
    (void)files::SENDfile(GRANTEE(), "QUICKSCAN=on");
    const auto finish = [] { (void)files::SENDfile(GRANTEE(), "QUICKSCAN=off"); };

    RestartView();
    files::PREVIOUSfile(BrowseView);
    if (checkRead() != EndRead::Found) {
        finish();
        return;
    }
    HighKey.assign(keyField().data(), keyField().size());

    RestartView();
    files::NEXTfile(BrowseView);
    if (checkRead() != EndRead::Found) {
        finish();
        return;
    }
    LowKey.assign(keyField().data(), keyField().size());

    PrepareKeyStops(LowKey, HighKey, static_cast<std::int32_t>(order_.keySize()), STOP_CLASS_UPPER);
    for (std::string& stop : ThumbStops) {
        stop = NextKeyStop();
        stop.resize(order_.keySize(), ' ');
    }
    finish();
}

} // namespace kelvo::app
