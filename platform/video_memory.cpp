// The CGA video memory that the runtime writes and the backends show.
#include "platform.h"

std::uint8_t VideoMemory[VideoBytes];
