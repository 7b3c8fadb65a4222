// Built against the host's SDK (NORVALE_HOST_SDK): the aced, acdb and acut
// operations come from the SDK's own headers and import libraries.
#ifndef NORVALE_API_SDK_HOST_API_H
#define NORVALE_API_SDK_HOST_API_H

#include "acedads.h"
#include "acutads.h"
#include "host_types.h"

#endif
