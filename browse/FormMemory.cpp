// The update form's program-wide memory.
#include "browse/FormMemory.h"

namespace kelvo::app {

FormMemory& formMemory() {
    static FormMemory memory;
    return memory;
}

} // namespace kelvo::app
