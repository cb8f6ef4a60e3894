#pragma once
// The .clw reader on bytes already in memory: the whole file, or at least its
// header and the form it declares. Same results as readClwObject.
#include "scene/clw_model.h"

#include <cstddef>
#include <cstdint>

int readClwBytes(const std::uint8_t* bytes, std::size_t size, ClwModel* model);
