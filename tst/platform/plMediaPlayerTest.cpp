// Playing media through the platform's player: a short WAV made here plays to its end on
// the machine's sound output or, without one, on the null output that keeps time; a clip
// plays without a display; a missing file and a file that is no media do not open; the
// playback volume keeps what it is given.

#include "plMediaPlayer.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Appends the value low byte first, the byte order WAV files use: 8000 (0x1F40) in four bytes
// becomes 40 1F 00 00. At most four bytes may be asked for, since shifting a uint32_t by 32 or
// more is undefined.
void PutLittle(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A mono 16-bit tone of the given length.
bool WriteWav(const std::string& path, int milliseconds)
{
    const uint32_t rate = 8000;
    // Multiplying before dividing keeps lengths under a second: 200 ms gives 8000 * 200 / 1000 =
    // 1600 samples. The product fits 32 bits up to 536870 ms.
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<unsigned char> data;
    const char* riff = "RIFF";
    data.insert(data.end(), riff, riff + 4);
    // The RIFF size counts what follows this field: 36 bytes of remaining headers plus two bytes
    // per sample, so 3236 for 1600 samples.
    PutLittle(data, 36 + samples * 2, 4);
    const char* format = "WAVEfmt ";
    data.insert(data.end(), format, format + 8);
    PutLittle(data, 16, 4);
    PutLittle(data, 1, 2);
    PutLittle(data, 1, 2);
    PutLittle(data, rate, 4);
    PutLittle(data, rate * 2, 4);
    PutLittle(data, 2, 2);
    PutLittle(data, 16, 2);
    const char* dataTag = "data";
    data.insert(data.end(), dataTag, dataTag + 4);
    PutLittle(data, samples * 2, 4);
    // The 0.5 radian step makes a tone of about 637 Hz. Going through int16_t and then uint16_t
    // keeps the two's complement bits of negative samples.
    for (uint32_t i = 0; i < samples; ++i)
        PutLittle(data, static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 0.5))), 2);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose stands first so that the file is closed even after a short write; it can also report
    // buffered data that failed to reach the disk.
    return std::fclose(file) == 0 && written;
}
} // namespace

class plMediaPlayerTest : public vekUTest
{
public:
    bool Run() override
    {
        using platform::MediaPlayer;
        if (!MediaPlayer::HasSoundOutput())
            AddNote("No sound output on this machine: sound plays on the null output");
        vekTmpUTestFile wav(this, "plMediaPlayerTest.wav");
        Assert(1, WriteWav(wav.GetString(), 200), "the test tone could not be written");
        MediaPlayer player;
        Assert(2, player.Open(wav.GetString(), MediaPlayer::Kind::Audio), "a WAV file did not open");
        Assert(3, player.PlayToEnd(), "a WAV file did not play to its end");
        // Played again without reopening, so reaching the end must leave the player open and able
        // to restart.
        Assert(4, player.PlayToEnd(), "an open file does not play again from the start");
        player.Close();
        Assert(5, !player.IsOpen() && !player.PlayToEnd(), "a closed player played");

        Assert(6, !player.Open("/nonexistent/orvane/tone.wav", MediaPlayer::Kind::Audio), "a missing file opened");
        vekTmpUTestFile text(this, "plMediaPlayerTest.txt");
        // The write is part of the check, so a text file that was never made cannot pass as one
        // that was refused.
        Assert(7, text.WriteText("no media in here\n") && !player.Open(text.GetString(), MediaPlayer::Kind::Audio), "a text file opened as media");

        if (MediaPlayer::CanPlay(MediaPlayer::Kind::Video)) {
            const vekString clip = GetDataFilePath("media/mediaexample.avi");
            Assert(8, player.Open(clip.GetString(), MediaPlayer::Kind::Video) && player.PlayToEnd(),
                   "the AVI clip did not play to its end");
        } else {
            AddNote("GStreamer cannot play AVI clips here: the clip is not played");
        }

        // Silence, equal halves, full volume and low half only. The last value stays set for check
        // 10, so its place in the list matters.
        const uint32_t volumes[] = {0u, 0x33333333u, 0xFFFFFFFFu, 0x0000FFFFu};
        for (uint32_t volume : volumes) {
            MediaPlayer::SetVolume(volume);
            Assert(9, MediaPlayer::GetVolume() == volume, "the playback volume did not keep its value");
        }
        Assert(10, player.Open(wav.GetString(), MediaPlayer::Kind::Audio) && player.PlayToEnd(),
               "a WAV file did not play at a volume of one channel only");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(plMediaPlayerTest);
