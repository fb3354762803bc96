// The glyph order of the font image: a-z, A-Z, 1-9, 0, 32 punctuation marks
// and the space. The image generator lays its cells out in the same order.
#pragma once

inline constexpr char FontCharacterTable[] =
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "1234567890"
    "!@#$%^&*()`~-_=+[{]}\\|;:'\",<.>/?"
    " ";
