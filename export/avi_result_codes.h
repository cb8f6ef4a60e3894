#pragma once
// The result codes of the AVI writers, those of the platform's AVI library
// (aviErrorText turns each into its text).
#include <cstdint>

constexpr std::uint32_t AVI_OK = 0;
constexpr std::uint32_t AVIERR_UNSUPPORTED = 0x80044065u;
constexpr std::uint32_t AVIERR_BADFORMAT = 0x80044066u;
constexpr std::uint32_t AVIERR_MEMORY = 0x80044067u;
constexpr std::uint32_t AVIERR_INTERNAL = 0x80044068u;
constexpr std::uint32_t AVIERR_BADPARAM = 0x8004406Au;
constexpr std::uint32_t AVIERR_BADSIZE = 0x8004406Bu;
constexpr std::uint32_t AVIERR_BADHANDLE = 0x8004406Cu;
constexpr std::uint32_t AVIERR_FILEWRITE = 0x8004406Eu;
constexpr std::uint32_t AVIERR_FILEOPEN = 0x8004406Fu;
constexpr std::uint32_t AVIERR_COMPRESSOR = 0x80044070u;
constexpr std::uint32_t AVIERR_NOCOMPRESSOR = 0x80044071u;
constexpr std::uint32_t AVIERR_CANTCOMPRESS = 0x80044075u;
constexpr std::uint32_t AVIERR_USERABORT = 0x800440C6u;
constexpr std::uint32_t AVIERR_ERROR = 0x800440C7u;
