#pragma once
// DigitMesh: numbers drawn as seven-segment bars, for labels in pictures made without the
// text layer (the building gallery's tier numbers).
#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"

namespace tg {

class DigitMesh {
public:
    // Adds `number` (0 or more) standing upright centred on `center`, `height` tall, facing the
    // viewer at -z, in the builder's current colour.
    static void AddNumber(MeshBuilder& b, int number, const Vec3& center, float height);
    // Which of the seven segments (a..g as bits 0..6) light up for a digit 0..9.
    static int Segments(int digit);
};

}  // namespace tg
