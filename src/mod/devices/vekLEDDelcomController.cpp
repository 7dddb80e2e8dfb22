/*
 * Drives one signal light over its HID channel, with m_box as the record of what the device was
 * last told. SetLights and the buzzer commands first go through EnsureConnected, which proves the
 * link by reading the serial number and otherwise lets the factory reopen this controller.
 * ApplyLights compares the new box with m_box and hands the resulting packets to SendIfChanged.
 * While the channel is closed m_box still takes new settings; Open later replays them through
 * Resync, where m_force overrides the comparison.
 */
#include "vekLEDDelcomController.h"

#include "vekLEDDelcomFactory.h"
#include "vekLEDDelcomPacket.h"

#include "plHidBus.h"
#include "plHidChannel.h"

namespace
{
constexpr int SEND_ATTEMPTS = 30;
constexpr int REPLY_SIZE = vekLEDDelcomPacket::HEADER_SIZE;
constexpr int ALL_LIGHTS_DATA = 7;
} // namespace

vekLEDDelcomController::vekLEDDelcomController(const vekString& devicePath)
    : m_box(LIGHTS), m_devicePath(devicePath)
{
    const int serial = ReadSerialNumber(true);
    SwitchOffAndClose();
    // The -1 of a failed read is not stored, because the factory recognises a silent device by
    // UNKNOWN_SERIAL.
    if (serial != -1)
        m_serialNumber = serial;
}

vekLEDDelcomController::~vekLEDDelcomController()
{
    if (m_channel)
        SwitchOffAndClose();
}

bool vekLEDDelcomController::SetLights(const vekLEDLightBox& box)
{
    if (box.GetCount() > m_box.GetCount())
        return false;
    // Without the device the box is still kept, so that it is sent when the device is back.
    const bool connected = EnsureConnected();
    const bool applied = ApplyLights(box);
    return connected && applied;
}

bool vekLEDDelcomController::ApplyLights(const vekLEDLightBox& box)
{
    if (box.GetCount() > m_box.GetCount() || box.GetCount() > vekLEDDelcomPacket::MAX_LIGHTS)
        return false;
    // Bit i stands for light i. If light 0 goes from off to steady, light 1 from flashing to off
    // and light 2 from off to flashing, then on = 1, off = 2, stopFlashing = 2 and startFlashing =
    // 4.
    int on = 0;
    int off = 0;
    int stopFlashing = 0;
    int startFlashing = 0;
    for (int i = 0; i < static_cast<int>(box.GetCount()); ++i) {
        const vekLEDLight& now = m_box.GetLight(i);
        const vekLEDLight& next = box.GetLight(i);
        const int bit = 1 << i;
        if (now.GetState() != next.GetState() || m_force) {
            switch (next.GetState()) {
            case vekLEDLight::STEADY:
                on |= bit;
                if (now.GetState() == vekLEDLight::FLASHING)
                    stopFlashing |= bit;
                break;
            case vekLEDLight::OFF:
                off |= bit;
                // In a resync m_box cannot tell whether the device is still flashing, so a forced
                // off ends flashing as well.
                if (now.GetState() == vekLEDLight::FLASHING || m_force)
                    stopFlashing |= bit;
                break;
            case vekLEDLight::FLASHING:
                startFlashing |= bit;
                break;
            default:
                break;
            }
        }
        vekLEDDelcomPacket power;
        if (power.SetPower(i, next.GetPower()))
            SendIfChanged(power, now.GetPower() != next.GetPower());
        vekLEDDelcomPacket timing;
        if (timing.SetTiming(i, next.GetOnTime(), next.GetOffTime()))
            SendIfChanged(timing, now.GetOnTime() != next.GetOnTime() || now.GetOffTime() != next.GetOffTime());
    }
    vekLEDDelcomPacket flashing;
    flashing.SetWrite(vekLEDDelcomPacket::MINOR_FLASH, stopFlashing, startFlashing);
    SendIfChanged(flashing, stopFlashing != 0 || startFlashing != 0);
    vekLEDDelcomPacket onOff;
    onOff.SetWrite(vekLEDDelcomPacket::MINOR_ON_OFF, on, off);
    SendIfChanged(onOff, on != 0 || off != 0);
    // This comes last because the comparisons above read the old settings through references into
    // m_box.
    m_box.Assign(box);
    return true;
}

void vekLEDDelcomController::SetBuzzer(const vekLEDBuzzer& buzzer)
{
    EnsureConnected();
    m_buzzer = buzzer;
}

void vekLEDDelcomController::SoundBuzzer(bool sound)
{
    EnsureConnected();
    vekLEDDelcomPacket packet;
    if (packet.SetBuzzer(sound, m_buzzer.GetRepeat(), m_buzzer.GetOnTime(), m_buzzer.GetOffTime()))
        SendIfChanged(packet, true);
}

void vekLEDDelcomController::SendAllLightsCommand()
{
    EnsureConnected();
    vekLEDDelcomPacket packet;
    packet.SetWrite(vekLEDDelcomPacket::MINOR_ALL_LIGHTS, ALL_LIGHTS_DATA, 0);
    SendIfChanged(packet, true);
}

bool vekLEDDelcomController::IsConnected()
{
    if (m_channel && ReadSerialNumber(false) == m_serialNumber)
        return true;
    CloseChannel();
    return false;
}

bool vekLEDDelcomController::EnsureConnected()
{
    if (IsConnected())
        return true;
    // Refresh may give this controller a new path and reopen it, so the connection is tested again
    // afterwards. During a running discovery Refresh returns at once, which keeps this from
    // recursing.
    vekLEDDelcomFactory::GetInstance().Refresh();
    return IsConnected();
}

bool vekLEDDelcomController::Open()
{
    CloseChannel();
    m_channel = platform::HidBus::Current().Open(m_devicePath.GetString());
    if (!m_channel)
        return false;
    // A first opening sends settings only once the device has given its number; a later one
    // resends them at once and leaves the identity check to IsConnected.
    if (m_serialNumber == UNKNOWN_SERIAL) {
        const int serial = ReadSerialNumber(false);
        if (serial != -1) {
            m_serialNumber = serial;
            Resync();
        }
    } else {
        Resync();
    }
    return m_channel != nullptr;
}

void vekLEDDelcomController::OpenIfClosed()
{
    if (!m_channel)
        Open();
}

void vekLEDDelcomController::Resync()
{
    m_force = true;
    // The box is compared with its own copy, so no setting differs and m_force alone makes the
    // packets go out.
    const vekLEDLightBox own(m_box);
    ApplyLights(own);
    m_force = false;
}

void vekLEDDelcomController::SwitchOffAndClose()
{
    // Without this test SetLights would start a search for an absent device merely to switch it
    // off.
    if (!m_channel || !IsConnected())
        return;
    vekLEDLightBox allOff(m_box);
    for (unsigned i = 0; i < allOff.GetCount(); ++i)
        allOff.GetLight(static_cast<int>(i)).SetState(vekLEDLight::OFF);
    SetLights(allOff);
    CloseChannel();
}

int vekLEDDelcomController::ReadSerialNumber(bool openFirst)
{
    if (openFirst && !Open())
        return -1;
    vekLEDDelcomPacket packet = vekLEDDelcomPacket::ReadSerial();
    if (!SendChecked(packet))
        return -1;
    return packet.GetReplyNumber();
}

bool vekLEDDelcomController::SendChecked(vekLEDDelcomPacket& packet)
{
    if (!m_channel)
        return false;
    // A short or missing reply leaves the packet unchanged, so each retry sends the same request.
    for (int attempt = 0; attempt < SEND_ATTEMPTS; ++attempt) {
        const int returned = SendPacket(packet);
        if (returned == REPLY_SIZE)
            return true;
        if (returned < 0)
            break;
    }
    return false;
}

void vekLEDDelcomController::SendIfChanged(vekLEDDelcomPacket& packet, bool changed)
{
    if (m_channel && (changed || m_force))
        SendPacket(packet);
}

int vekLEDDelcomController::SendPacket(vekLEDDelcomPacket& packet)
{
    if (!m_channel)
        return 0;
    // Taken before the transfer, since a reply overwrites the byte that holds the major command.
    const bool read = packet.GetMajor() == vekLEDDelcomPacket::MAJOR_READ;
    unsigned char reply[REPLY_SIZE] = {};
    const int returned = m_channel->Transfer(packet.GetBytes(), packet.GetSize(), read ? reply : nullptr, read ? REPLY_SIZE : 0);
    if (returned < 0)
        return -1;   // the device is gone: no further attempts
    // A write taken whole answers REPLY_SIZE whatever its length, so a 16-byte buzzer packet also
    // gives 8.
    if (!read)
        return returned == packet.GetSize() ? REPLY_SIZE : 0;
    if (returned == REPLY_SIZE)
        for (int i = 0; i < REPLY_SIZE; ++i)
            packet.GetBytes()[i] = reply[i];
    return returned;
}

void vekLEDDelcomController::CloseChannel()
{
    m_channel.reset();
}
