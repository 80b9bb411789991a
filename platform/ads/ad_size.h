#pragma once

namespace platform::ads {

enum class AdOrientation { Current, Landscape, Portrait };

// A banner view's size in pixels. An adaptive size takes its height from its width and the
// orientation; FullWidth stands for the screen's width.
struct AdSize {
    enum class Type { Standard, MediumRectangle, AnchoredAdaptive };
    static constexpr int FullWidth = -1;

    Type type = Type::Standard;
    int width = 320;
    int height = 50;

    static AdSize Banner() { return {Type::Standard, 320, 50}; }
    static AdSize MediumRectangle() { return {Type::MediumRectangle, 300, 250}; }
    // Resolved against the screen when the view is created.
    static AdSize AnchoredAdaptive(AdOrientation orientation, int width);

    bool operator==(const AdSize&) const = default;
};

} // namespace platform::ads
