#pragma once

namespace kit {

/// A widget that restyles itself once a layout resource has made it: the loader calls
/// `awakeFromNib` after every widget of the layout exists, its properties are set and its
/// font sizes are in pixels, and before the layout's constraints adapt to the device.
class NibAwakable {
public:
    virtual ~NibAwakable() = default;
    virtual void awakeFromNib() = 0;
};

} // namespace kit
