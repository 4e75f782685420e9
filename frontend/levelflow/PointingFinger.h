#pragma once

// The tutorial's pointing finger as the pause popup drives it: it fades towards visible or hidden from its
// current alpha. The tutorial's finger widget implements it.
class PointingFinger {
public:
    virtual ~PointingFinger() = default;
    virtual void _pVisible(bool visible) = 0;
    virtual void _pFingerAlpha(float alpha) = 0;
};
