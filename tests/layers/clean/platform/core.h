// The platform core: itself and the standard library.
#include <vector>
#include "platform/geometry.h"
