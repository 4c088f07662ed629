#include "engine/app/SharedFrame.h"

#include "engine/core/Library.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <utility>

namespace
{
// The libraries are SDL's own, already in the process when its window is on an X server; the program does not link
// them, so that it starts as fast on a system without them.
struct Xlib
{
    decltype(&XGetWindowAttributes) GetWindowAttributes;
    decltype(&XCreateGC) CreateGC;
    decltype(&XFreeGC) FreeGC;
    decltype(&XSync) Sync;
    decltype(&XFlush) Flush;
    decltype(&XSetErrorHandler) SetErrorHandler;
    decltype(&XEventsQueued) EventsQueued;
    decltype(&XCheckTypedEvent) CheckTypedEvent;
    decltype(&XShmGetEventBase) ShmGetEventBase;
    decltype(&XShmQueryExtension) ShmQueryExtension;
    decltype(&XShmCreateImage) ShmCreateImage;
    decltype(&XShmAttach) ShmAttach;
    decltype(&XShmDetach) ShmDetach;
    decltype(&XShmPutImage) ShmPutImage;
};

const Xlib* Functions()
{
    static const std::optional<Xlib> found = []() -> std::optional<Xlib> {
        void* x11 = Library::Open("libX11.so.6");
        void* xext = x11 ? Library::Open("libXext.so.6") : nullptr;
        Xlib xlib;
        if (!xext || !Library::Find(x11, "XGetWindowAttributes", xlib.GetWindowAttributes) ||
            !Library::Find(x11, "XCreateGC", xlib.CreateGC) || !Library::Find(x11, "XFreeGC", xlib.FreeGC) ||
            !Library::Find(x11, "XSync", xlib.Sync) || !Library::Find(x11, "XFlush", xlib.Flush) ||
            !Library::Find(x11, "XSetErrorHandler", xlib.SetErrorHandler) ||
            !Library::Find(x11, "XEventsQueued", xlib.EventsQueued) ||
            !Library::Find(x11, "XCheckTypedEvent", xlib.CheckTypedEvent) ||
            !Library::Find(xext, "XShmGetEventBase", xlib.ShmGetEventBase) ||
            !Library::Find(xext, "XShmQueryExtension", xlib.ShmQueryExtension) ||
            !Library::Find(xext, "XShmCreateImage", xlib.ShmCreateImage) ||
            !Library::Find(xext, "XShmAttach", xlib.ShmAttach) || !Library::Find(xext, "XShmDetach", xlib.ShmDetach) ||
            !Library::Find(xext, "XShmPutImage", xlib.ShmPutImage))
            return std::nullopt;
        return xlib;
    }();
    return found ? &*found : nullptr;
}

// A server that cannot reach the process's memory, as over a network, refuses the attachment with an error that
// would otherwise end the program.
bool g_refused = false;
int (*g_otherErrors)(Display*, XErrorEvent*) = nullptr;

int NoteRefusal(Display* display, XErrorEvent* error)
{
    if (error->error_code != BadAccess)
        return g_otherErrors ? g_otherErrors(display, error) : 0;
    g_refused = true;
    return 0;
}
}

struct SharedFrame::Parts
{
    const Xlib& x;
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    // The type of the server's word that a copy is done.
    int copied = 0;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;
    // The request that the server's word of the last copy answers, while that may not have been heard.
    unsigned long awaited = 0;
    bool waiting = false, attached = false;

    explicit Parts(const Xlib& xlib) : x(xlib) {}
    ~Parts()
    {
        if (surface)
            SDL_FreeSurface(surface);
        if (attached)
        {
            x.ShmDetach(display, &segment);
            x.Sync(display, False);
        }
        if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(segment.shmaddr);
        if (image)
            XDestroyImage(image);
        if (gc)
            x.FreeGC(display, gc);
    }
};

SharedFrame::SharedFrame(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}

SharedFrame::~SharedFrame() = default;

std::unique_ptr<SharedFrame> SharedFrame::Open(SDL_Window* window, int width, int height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const Xlib* xlib = Functions();
    if (width <= 0 || height <= 0 || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !xlib ||
        !xlib->ShmQueryExtension(info.info.x11.display))
        return nullptr;
    auto parts = std::make_unique<Parts>(*xlib);
    Parts& p = *parts;
    p.display = info.info.x11.display;
    p.window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!p.x.GetWindowAttributes(p.display, p.window, &attributes) || attributes.depth != 24)
        return nullptr;
    p.image = p.x.ShmCreateImage(p.display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, &p.segment,
                                 unsigned(width), unsigned(height));
    if (!p.image || p.image->bits_per_pixel != 32 || p.image->byte_order != LSBFirst || p.image->red_mask != 0xff0000 ||
        p.image->green_mask != 0xff00 || p.image->blue_mask != 0xff)
        return nullptr;
    // Only this user's processes, and a server run as this user or by the system, reach the pixels.
    p.segment.shmid = shmget(IPC_PRIVATE, size_t(p.image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    if (p.segment.shmid < 0)
        return nullptr;
    p.segment.shmaddr = static_cast<char*>(shmat(p.segment.shmid, nullptr, 0));
    // Marked for removal at once: it goes when both sides have let go, however the process ends.
    shmctl(p.segment.shmid, IPC_RMID, nullptr);
    if (p.segment.shmaddr == reinterpret_cast<char*>(-1))
        return nullptr;
    p.image->data = p.segment.shmaddr;
    p.segment.readOnly = False;
    g_refused = false;
    g_otherErrors = p.x.SetErrorHandler(NoteRefusal);
    p.attached = p.x.ShmAttach(p.display, &p.segment);
    p.x.Sync(p.display, False);
    p.x.SetErrorHandler(g_otherErrors);
    if (g_refused)
        p.attached = false;
    if (!p.attached)
        return nullptr;
    p.gc = p.x.CreateGC(p.display, p.window, 0, nullptr);
    p.copied = p.x.ShmGetEventBase(p.display) + ShmCompletion;
    p.surface = SDL_CreateRGBSurfaceWithFormatFrom(p.image->data, width, height, 32, p.image->bytes_per_line,
                                                   SDL_PIXELFORMAT_RGB888);
    if (!p.gc || !p.surface)
        return nullptr;
    return std::unique_ptr<SharedFrame>(new SharedFrame(std::move(parts)));
}

int SharedFrame::Width() const
{
    return m_parts->image->width;
}

int SharedFrame::Height() const
{
    return m_parts->image->height;
}

SDL_Surface* SharedFrame::Surface() const
{
    return m_parts->surface;
}

void SharedFrame::Wait()
{
    Parts& p = *m_parts;
    // Xlib notes the last request that the server answered as it reads the server's words, which the loop's polling
    // for events has done since the frame was put. The difference holds as the numbers wrap.
    if (std::exchange(p.waiting, false) && long(LastKnownRequestProcessed(p.display) - p.awaited) < 0)
        p.x.Sync(p.display, False);
    // A program that polls for events takes the server's words off the queue with the rest. Where none does, they
    // would pile up in it, so they are taken off here; this reads the connection only while the queue holds any.
    XEvent word;
    while (p.x.EventsQueued(p.display, QueuedAlready) > 0 && p.x.CheckTypedEvent(p.display, p.copied, &word))
        continue;
}

void SharedFrame::Put(const SDL_Rect* areas, int count)
{
    Parts& p = *m_parts;
    const SDL_Rect whole{0, 0, p.image->width, p.image->height};
    int last = -1;
    for (int i = 0; i < count; ++i)
        if (SDL_HasIntersection(&areas[i], &whole))
            last = i;
    for (int i = 0; i <= last; ++i)
    {
        SDL_Rect area;
        if (!SDL_IntersectRect(&areas[i], &whole, &area))
            continue;
        // Only the last copy's end is told: the server does the requests in order.
        if (i == last)
        {
            p.awaited = NextRequest(p.display);
            p.waiting = true;
        }
        p.x.ShmPutImage(p.display, p.window, p.gc, p.image, area.x, area.y, area.x, area.y, unsigned(area.w),
                        unsigned(area.h), i == last);
    }
    p.x.Flush(p.display);
}
