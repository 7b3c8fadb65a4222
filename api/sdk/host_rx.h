// Built against the host's SDK (NORVALE_HOST_SDK): AcRx's message and
// return codes, the system registry and the dynamic linker come from the
// SDK's own headers.
#ifndef NORVALE_API_SDK_HOST_RX_H
#define NORVALE_API_SDK_HOST_RX_H

#include "host_types.h"
#include "rxdefs.h"
#include "rxdict.h"
#include "rxdlinkr.h"
#include "rxregsvc.h"

#endif
