#pragma once
// A private X server for tests that look at real windows: Xvfb on the first free display
// number from :90 on (a screen of 1280 x 1024 at 24 bits unless another size is asked for),
// ended when the object goes. Concurrent tests, in one process or many, never share a number.
// The server keeps its state when its last client leaves, so a client connecting at that
// moment is served. Start is false when Xvfb is missing or does not start; FindProgram tells
// which.

#include <memory>
#include <string>

namespace platform {
class Process;
} // namespace platform

class vekUTestXServer
{
public:
    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 1024;

    vekUTestXServer();
    ~vekUTestXServer();
    vekUTestXServer(const vekUTestXServer&) = delete;
    vekUTestXServer& operator=(const vekUTestXServer&) = delete;

    // Starts Xvfb (the program's path) with a screen of that size on the first free display
    // number of the hundred from `first` (one no other server of this kind holds and Xvfb
    // finds free); true when it accepts clients. A server started before is ended first.
    bool Start(const std::string& program, int width = SCREEN_WIDTH, int height = SCREEN_HEIGHT, int first = 90);
    // ":n" once started.
    const std::string& GetDisplay() const { return m_display; }

    // The path of a program found along PATH; empty when there is none.
    static std::string FindProgram(const std::string& name);

private:
    // Ends the server, then gives its number free.
    void Stop();

    std::unique_ptr<platform::Process> m_process;
    std::string m_display;
    int m_reservation = -1;   // the held lock on the number's file
};
