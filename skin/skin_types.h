// Types shared by the whole skin interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "include/orvia_skin.h"

namespace orvia {

// A counted byte sequence: a whole embedded file (PNG, JPEG, .ico, .bmp) or
// image data handed to the skin.  The skin copies what it keeps.
using ByteSpan = std::span<const std::uint8_t>;

// An application routine that the skin stores and calls later (tab, Help and
// MainMenu clicks, the browser's right-click): the public interface's type.
// It receives three 32-bit integers and its result is ignored; the skin
// calls it through CallApplicationRoutine, so its calling convention does not
// matter.  Stored pointer-sized.
using OrviaRoutine = ::OrviaRoutine;

}  // namespace orvia
