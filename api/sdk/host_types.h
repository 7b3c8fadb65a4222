// Built against the host's SDK (NORVALE_HOST_SDK): result buffers, ACHAR
// and the type codes and statuses come from the SDK's own headers.
#ifndef NORVALE_API_SDK_HOST_TYPES_H
#define NORVALE_API_SDK_HOST_TYPES_H

#include "AdAChar.h"
#include "adscodes.h"
#include "adsdef.h"

#endif
