#pragma once

namespace vellary::host {

// Bullet's float sines, cosines, arc functions and powers are the game's (host/FloatMath.h) in
// every build: BulletMath.cpp defines the C library's sinf, cosf, acosf, asinf, atan2f and powf
// for the whole program, so Bullet (the desktop's shared library too) calls those. The C
// libraries' own float functions differ in their last bits from one library to the next, and
// the desktop's even from one processor to the next (it picks a variant by the instructions
// the processor has): the same throw would end on another rack in the browser. True; called
// where a world is made, so that the definitions are always linked in.
bool BulletMathLinked();

}  // namespace vellary::host
