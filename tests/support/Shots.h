#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>
#include <string>

class QWidget;
namespace kit {
class Label;
struct DeviceProfile;
class Window;
} // namespace kit

namespace testsupport {

/// Writes `image` as `<fileName>.png` into the folder named by ORV_SHOTS_DIR (created when
/// missing), so a person can look at what a screen shows. Does nothing when the variable is not
/// set; a failed write fails the test. For sheets that are no phone's screen: a screen is shot
/// with one of the overloads below, which also check its layout.
void saveShot(const QImage& image, const QString& fileName);
/// Grabs `page`, a phone-sized top-level widget built for `profile` (a `kit::Window` or a page
/// built in code), at the profile's device scale, saves it as `<screen>-<profile name>` and hands
/// it to the walk's layout check (`ShotLayouts`).
void saveShot(QWidget& page, const kit::DeviceProfile& profile, const QString& screen);
/// The same for a window, on the profile it was made for.
void saveShot(kit::Window& window, const QString& screen);

/// Names the instances of a test on the two phones every screen is shot on "phone" (375x667)
/// and "small" (320x480).
template <class Info> std::string phoneOrSmall(const Info& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
}

/// Lato at a pixel size, for gallery pages built in code.
QFont lato(int pixels, QFont::Weight weight = QFont::Normal);
/// A label with its text, font and colour, for gallery pages built in code.
kit::Label* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

/// Puts the named device profile in place while it lives and the one it found back afterwards.
/// A fixture that launches the shell in its constructor holds one as its first base, so the
/// shell starts on that profile.
class ProfileScope {
public:
    explicit ProfileScope(const char* name);
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    /// The profile's name, for the pictures' file names.
    QString name() const { return m_name; }

private:
    QString m_name;
    std::unique_ptr<kit::DeviceProfile> m_saved;
};

/// A screenshot fixture's camera. It keeps the device profile it finds and puts it back when it
/// goes (the shots run once per phone profile); `shoot` lets `settleSeconds` of virtual time
/// run, grabs `window`, which must have the current profile's pixel size, and saves it as
/// `<prefix>-<name>-<profile>`.
class ShotCamera {
public:
    explicit ShotCamera(QString prefix);
    ~ShotCamera();
    ShotCamera(const ShotCamera&) = delete;
    ShotCamera& operator=(const ShotCamera&) = delete;

    void shoot(kit::Window& window, const QString& name, const QString& profile,
               double settleSeconds = 1) const;

private:
    QString m_prefix;
    std::unique_ptr<kit::DeviceProfile> m_saved;
};

} // namespace testsupport
