// Turning mouse-wheel movement into line requests for a list control: one line per notch, the parts of a
// notch that a fine-grained wheel sends added up until a whole notch has come together.
// GUI thread.
#pragma once

namespace kelvo::rt {

/// Adds up wheel movement of one widget.
class ListWheel {
public:
    /// One notch, in eighths of a degree.
    static constexpr int Notch = 120;

    /// Takes a movement (positive: away from the user, up) and returns the whole lines it completes, positive
    /// up and negative down.
    [[nodiscard]] int lines(int angleDelta) {
        rest_ += angleDelta;
        const int whole = rest_ / Notch;
        rest_ -= whole * Notch;
        return whole;
    }

private:
    int rest_ = 0;
};

} // namespace kelvo::rt
