// A 2D box of template coordinates.
#pragma once

struct Bounds {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    // Inverted extremes, so that any point extends the box.
    void reset()
    {
        minX = 9999999.0f;
        minY = 9999999.0f;
        maxX = -9999999.0f;
        maxY = -9999999.0f;
    }

    // The wider inverted extremes the path store starts a view's box with.
    static Bounds* resetWide(Bounds* box)
    {
        box->minX = 1e8f;
        box->minY = 1e8f;
        box->maxX = -1e8f;
        box->maxY = -1e8f;
        return box;
    }
};
