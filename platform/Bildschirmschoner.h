#pragma once

namespace wexa::plattform {

// The desktop's screen saver as one switch: "active" means it may start when
// the user is idle. The countdown turns it off while it wants to stay visible
// and puts back what it found.
class Bildschirmschoner {
public:
    virtual ~Bildschirmschoner() = default;
    // False when the state cannot be read; `aktiv` is left alone then.
    virtual bool GetScreenSaveActive(bool& aktiv) = 0;
    // False when the desktop cannot be asked or refuses.
    virtual bool SetScreenSaveActive(bool aktiv) = 0;
};

} // namespace wexa::plattform
