#pragma once

namespace wexa::plattform {

// The desktop's bell: a short attention sound, as the alarm and the countdown give.
class Signalton {
public:
    virtual ~Signalton() = default;
    virtual void Beep() = 0;
};

} // namespace wexa::plattform
