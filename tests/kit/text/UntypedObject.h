#pragma once

class QObject;

namespace texttest {

/// An object built without type information, as the web engine's are (tests/CMakeLists.txt
/// builds its source so): the undefined-behaviour sanitizer reports any checked call made on it.
/// Made and destroyed in that source, so no call on it is checked.
class UntypedObject {
public:
    UntypedObject();
    ~UntypedObject();
    UntypedObject(const UntypedObject&) = delete;
    UntypedObject& operator=(const UntypedObject&) = delete;

    QObject* object() const { return m_object; }

private:
    QObject* m_object;
};

} // namespace texttest
