// Result buffers and the type codes and statuses the host speaks.
// This header and its siblings in api/ are the whole contract between the
// module and whichever host loads it.
#ifndef NORVALE_API_HOST_TYPES_H
#define NORVALE_API_HOST_TYPES_H

#include <cstdint>

#if defined(_WIN32)
#define NORVALE_HOST_API __declspec(dllimport)
#define NORVALE_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define NORVALE_HOST_API __attribute__((visibility("default")))
#define NORVALE_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif
#if defined(NORVALE_BUILDING_HOST) && defined(_WIN32)
#undef NORVALE_HOST_API
#define NORVALE_HOST_API __declspec(dllexport)
#endif

// One node of a host list. Texts are allocated with std::malloc; whoever
// releases a node (acutRelRb) frees its text with std::free.
struct ResultBuffer {
  ResultBuffer* next;
  std::int16_t type;
  union Value {
    double real;
    double point[3];
    std::int16_t integer;
    std::int32_t longInteger;
    wchar_t* text;
  } value;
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
