#pragma once

namespace quillo {

// Where a horizontally paging surface comes to rest when the pointer lets go, as a phone's
// paging does: on the page nearest to the offset, or, after a fast flick, on the next page in the
// flick's direction. The result is a page index within 0 ... pageCount - 1.
class PageSnapping {
public:
    // Points per second from which a release is a flick.
    static constexpr double flickVelocity = 400;

    // offset and pageWidth in points; velocity in points per second, positive towards higher
    // offsets (the content moving left). A page width of 0 gives page 0.
    static int targetPage(double offset, double pageWidth, int pageCount, double velocity);
    // One page on from the page nearest to the offset (direction -1 or +1), within the pages.
    static int neighbourPage(double offset, double pageWidth, int pageCount, int direction);
};

} // namespace quillo
