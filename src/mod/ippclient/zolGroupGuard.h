#pragma once
// A group of commands of a server interface as a scope: the group opens (as a motion group
// when asked) when the guard is made and ends when the guard goes, on every way out of the
// scope, a return or a throw included. Groups nest; the interface counts the depth, so a
// guard inside another's scope only closes its own level.

class zolServerInterface;

class zolGroupGuard
{
public:
    enum class Kind
    {
        Plain,
        Motion
    };

    explicit zolGroupGuard(zolServerInterface& server, Kind kind = Kind::Plain);
    ~zolGroupGuard();
    zolGroupGuard(const zolGroupGuard&) = delete;
    zolGroupGuard& operator=(const zolGroupGuard&) = delete;

private:
    zolServerInterface& m_server;
};
