#pragma once

#include <QString>

namespace kit {

class KeyedArchiver;
class KeyedUnarchiver;

/// An object that archives itself by keys (see KeyedArchiver and KeyedUnarchiver).
class Coding {
public:
    virtual ~Coding() = default;

    /// The class name written into the object's archive.
    virtual QString className() const = 0;
    /// Writes the object's values under their keys.
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
    /// Reads the object's values back; false when the archive cannot make such an object,
    /// which then counts as not decoded.
    virtual bool initWithCoder(const KeyedUnarchiver& coder) = 0;
};

} // namespace kit
