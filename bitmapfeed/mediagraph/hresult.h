/*
 * Packs success and failure into the sign of one 32-bit integer: a code with the top bit set is
 * negative and means failure, the rest mean success. The constants are written in their
 * hexadecimal spelling through hr(), and succeeded() and failed() look at the sign alone. Success
 * therefore has several values, and a caller that must tell them apart compares with the constant
 * itself.
 */
#pragma once
// Result codes of the media-graph interfaces. The values are the framework's
// well-known ones, so hosts and filters agree on them bit for bit.
#include <cstdint>

namespace mediagraph {

using HRESULT = std::int32_t;

// Keeps the bits and changes only the type: 0x80004005 becomes -2147467259, which failed()
// recognises.
constexpr HRESULT hr(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = hr(0x80004001u);
constexpr HRESULT E_NOINTERFACE = hr(0x80004002u);
constexpr HRESULT E_POINTER = hr(0x80004003u);
constexpr HRESULT E_FAIL = hr(0x80004005u);
constexpr HRESULT E_UNEXPECTED = hr(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = hr(0x80070057u);

constexpr HRESULT CLASS_E_NOAGGREGATION = hr(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hr(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154u);
constexpr HRESULT CO_E_ERRORINDLL = hr(0x800401F9u);
constexpr HRESULT SELFREG_E_CLASS = hr(0x80040201u);

// The top bit is clear, so succeeded() is true for it; a loop over EnumPin or EnumMediaType has to
// end on "not S_OK" rather than on failed().
constexpr HRESULT VFW_S_NO_MORE_ITEMS = hr(0x00040103u);
constexpr HRESULT VFW_E_ALREADY_CONNECTED = hr(0x80040204u);
constexpr HRESULT VFW_E_NO_ACCEPTABLE_TYPES = hr(0x80040207u);
constexpr HRESULT VFW_E_INVALID_DIRECTION = hr(0x80040208u);
constexpr HRESULT VFW_E_NOT_CONNECTED = hr(0x80040209u);
constexpr HRESULT VFW_E_NO_ALLOCATOR = hr(0x8004020Au);
constexpr HRESULT VFW_E_BUFFER_OVERFLOW = hr(0x8004020Du);
constexpr HRESULT VFW_E_BADALIGN = hr(0x8004020Eu);
constexpr HRESULT VFW_E_ALREADY_COMMITTED = hr(0x8004020Fu);
constexpr HRESULT VFW_E_BUFFERS_OUTSTANDING = hr(0x80040210u);
constexpr HRESULT VFW_E_NOT_COMMITTED = hr(0x80040211u);
constexpr HRESULT VFW_E_SIZENOTSET = hr(0x80040212u);
constexpr HRESULT VFW_E_NOT_FOUND = hr(0x80040216u);
constexpr HRESULT VFW_E_TYPE_NOT_ACCEPTED = hr(0x8004022Au);
constexpr HRESULT VFW_E_NOT_STOPPED = hr(0x80040224u);
constexpr HRESULT VFW_E_WRONG_STATE = hr(0x80040227u);
constexpr HRESULT VFW_E_SAMPLE_TIME_NOT_SET = hr(0x80040249u);

inline bool succeeded(HRESULT r) { return r >= 0; }
inline bool failed(HRESULT r) { return r < 0; }

}  // namespace mediagraph
