#pragma once
// One USB signal light with three lights and a buzzer. The controller remembers the light
// settings it last sent and sends only what changes (every setting again after a Resync).
// While the device's handle is closed nothing is sent; EnsureConnected then asks the
// factory to find the device again. A new controller leaves its device with every light
// off and its handle closed; its serial number stays -2 when the device did not answer.

#include "vekLEDBuzzer.h"
#include "vekLEDLightBox.h"
#include "vekString.h"

#include <memory>

class vekLEDDelcomPacket;
namespace platform {
class HidChannel;
}

class vekLEDDelcomController
{
public:
    static constexpr int LIGHTS = 3;
    static constexpr int UNKNOWN_SERIAL = -2;

    explicit vekLEDDelcomController(const vekString& devicePath);
    vekLEDDelcomController(const vekLEDDelcomController&) = delete;
    vekLEDDelcomController& operator=(const vekLEDDelcomController&) = delete;
    // Switches the lights off when the device is open.
    virtual ~vekLEDDelcomController();

    int GetSerialNumber() const { return m_serialNumber; }
    // The lights as last sent.
    const vekLEDLightBox& GetLightBox() const { return m_box; }
    const vekLEDBuzzer& GetBuzzer() const { return m_buzzer; }
    const vekString& GetDevicePath() const { return m_devicePath; }

    // EnsureConnected, then ApplyLights. False (nothing sent, nothing kept) for a box with
    // more lights than the controller's; false (nothing sent, the box kept for when the
    // device is back) when the device is not there.
    bool SetLights(const vekLEDLightBox& box);
    // Sends what differs from the lights last sent and keeps a copy of the box; false, and
    // nothing sent or kept, for a box with more lights than the controller's.
    bool ApplyLights(const vekLEDLightBox& box);
    // EnsureConnected, then keeps the settings; nothing is sent.
    void SetBuzzer(const vekLEDBuzzer& buzzer);
    // EnsureConnected, then sends the buzzer packet once (on with the kept settings, or off).
    void SoundBuzzer(bool sound);
    // EnsureConnected, then sends the all-lights command once.
    void SendAllLightsCommand();

    // True when the open device answers with the known serial number; otherwise the handle
    // is closed and the answer is false.
    bool IsConnected();
    // IsConnected; when false, the factory looks for the device again and the answer is
    // IsConnected once more.
    bool EnsureConnected();
    // Opens the device afresh; a device that answers gets its serial number (first time)
    // and every setting again. False when it cannot be opened.
    bool Open();
    void OpenIfClosed();
    // Sends every light setting again.
    void Resync();
    // When open and connected: every light off, then the handle closed.
    void SwitchOffAndClose();
    void SetDevicePath(const vekString& path) { m_devicePath = path; }
    // The device's serial number (opening it first when asked); -1 when it cannot be opened
    // or does not answer.
    int ReadSerialNumber(bool openFirst);
    // Up to 30 sends until the device answers a whole 8-byte reply; false without (at once
    // when the device is gone).
    bool SendChecked(vekLEDDelcomPacket& packet);
    // One send when open and (changed or every setting is being sent again); the result is
    // not looked at.
    void SendIfChanged(vekLEDDelcomPacket& packet, bool changed);
    // Sends the packet; the reply overwrites its first 8 bytes. Answers the bytes the device
    // returned (8 for a packet it took), 0 when closed or it did not answer, -1 when the
    // device is gone.
    int SendPacket(vekLEDDelcomPacket& packet);

private:
    vekLEDLightBox m_box;
    vekLEDBuzzer m_buzzer;
    vekString m_devicePath;
    int m_serialNumber = UNKNOWN_SERIAL;
    std::unique_ptr<platform::HidChannel> m_channel;
    bool m_force = false;

    void CloseChannel();
};
