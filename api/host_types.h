// Result buffers and the type codes and statuses the host speaks, in the
// host SDK's own spelling. This header and its siblings in api/ are the
// whole contract between the module and whichever host loads it; a build
// against the host's SDK replaces the three host_*.h files with its own
// headers (see api/sdk/).
#ifndef NORVALE_API_HOST_TYPES_H
#define NORVALE_API_HOST_TYPES_H

#include <cstdint>

// Our stand-in host exports these; the real host's import library does the
// same for its own.
#if defined(_WIN32)
#if defined(NORVALE_BUILDING_HOST)
#define NORVALE_HOST_API __declspec(dllexport)
#else
#define NORVALE_HOST_API __declspec(dllimport)
#endif
#else
#define NORVALE_HOST_API __attribute__((visibility("default")))
#endif

// The host's wide character: UTF-16 on Windows, UTF-32 elsewhere.
typedef wchar_t ACHAR;
typedef double ads_real;
typedef ads_real ads_point[3];

// A node's value; which member holds it follows from the node's type code.
union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  std::int32_t rlong;
};

// One node of a host list. Texts are allocated with std::malloc; whoever
// releases a node (acutRelRb) frees its text with std::free.
struct resbuf {
  struct resbuf* rbnext;
  short restype;
  union ads_u_val resval;
};

// Value type codes.
constexpr int RTNONE = 5000;
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002;
constexpr int RTSHORT = 5003;
constexpr int RTSTR = 5005;
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;
constexpr int RTLB = 5016;
constexpr int RTLE = 5017;
constexpr int RTNIL = 5019;
constexpr int RTDXF0 = 5020;
constexpr int RTT = 5021;

// Statuses.
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;

#endif
