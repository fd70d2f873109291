#include "engine/sprites/NineSlice.h"

#include <algorithm>

namespace engine {

namespace {

// One side's three spans: where they start and how long they are.
struct Spans {
    float start[3];
    float length[3];
};

// Start and length of the middle on one side, held inside the picture.
void usableSpan(float picture, float start, float length, float& outStart, float& outLength) {
    const float begin = std::clamp(start, 0.0f, picture);
    const float end = std::clamp(start + length, begin, picture);
    if (end - begin > 0) {
        outStart = begin;
        outLength = end - begin;
    } else {
        outStart = picture / 3;
        outLength = picture / 3;
    }
}

Spans sourceSpans(float picture, float middleStart, float middleLength) {
    return {{0, middleStart, middleStart + middleLength},
            {middleStart, middleLength, picture - middleStart - middleLength}};
}

// The stretched spans in the order low, middle, high of the target side.
Spans targetSpans(float target, float low, float high) {
    const float borders = low + high;
    float scale = 1;
    if (target < borders && borders > 0) {
        scale = std::max(target, 0.0f) / borders;
    }
    const float lowLength = low * scale;
    const float highLength = high * scale;
    const float middle = std::max(0.0f, target - lowLength - highLength);
    return {{0, lowLength, lowLength + middle}, {lowLength, middle, highLength}};
}

}  // namespace

Rect NineSlice::usableCentre(Size picture, const Rect& centre) {
    Rect usable;
    usableSpan(picture.width, centre.minX(), centre.size.width, usable.origin.x, usable.size.width);
    usableSpan(picture.height, centre.minY(), centre.size.height, usable.origin.y, usable.size.height);
    return usable;
}

NineSlice NineSlice::compute(Size picture, const Rect& centre, Size target) {
    NineSlice slice;
    if (!(picture.width > 0 && picture.height > 0)) {
        return slice;
    }
    const Rect middle = usableCentre(picture, centre);
    const Spans columns = sourceSpans(picture.width, middle.minX(), middle.size.width);
    const Spans rows = sourceSpans(picture.height, middle.minY(), middle.size.height);
    const Spans across = targetSpans(target.width, columns.length[0], columns.length[2]);
    // Picture rows run downward, node rows upward: the top row is the high span.
    const Spans up = targetSpans(target.height, rows.length[2], rows.length[0]);
    for (int row = 0; row < 3; ++row) {
        const int upward = 2 - row;
        for (int column = 0; column < 3; ++column) {
            const Rect source(columns.start[column], rows.start[row], columns.length[column], rows.length[row]);
            const Rect destination(across.start[column], up.start[upward], across.length[column], up.length[upward]);
            if (source.size.width > 0 && source.size.height > 0 && destination.size.width > 0 &&
                destination.size.height > 0) {
                slice.pieces.push_back({source, destination});
            }
        }
    }
    return slice;
}

}  // namespace engine
