#!/usr/bin/env python3
"""Makes the media files of the media tests: short tones as WAV and AU, and short clips of
uncompressed pictures in an AVI container. Run in this folder; the files are kept in the
repository, so this runs only when they are to change."""

import math
import struct
import sunau
import wave

RATE = 8000


def tone(frequency, seconds):
    count = int(RATE * seconds)
    return b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * frequency * i / RATE))) for i in range(count))


def write_wav(name, frequency, seconds=0.1):
    with wave.open(name, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(tone(frequency, seconds))


def write_au(name, frequency, seconds=0.1):
    samples = tone(frequency, seconds)
    big_endian = b"".join(samples[i + 1:i + 2] + samples[i:i + 1] for i in range(0, len(samples), 2))
    with sunau.open(name, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(big_endian)


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def lst(kind, data):
    return b"LIST" + struct.pack("<I", len(data) + 4) + kind + data


def write_avi(name, frames=5, width=8, height=8, fps=25):
    size = width * height * 3
    avih = struct.pack("<IIIIIIIIII4I", 1000000 // fps, size * fps, 0, 0x10, frames, 0, 1, size, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, fps, 0, frames, size, 0xFFFFFFFF, 0, 0, 0,
                       width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, size, 0, 0, 0, 0)
    header = lst(b"hdrl", chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi_data = b""
    index = b""
    for n in range(frames):
        picture = bytes((n * 40 + i) % 256 for i in range(size))
        index += struct.pack("<4sIII", b"00db", 0x10, 4 + len(movi_data), size)
        movi_data += chunk(b"00db", picture)
    body = b"AVI " + header + lst(b"movi", movi_data) + chunk(b"idx1", index)
    with open(name, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


for sound, frequency in (("notify", 660), ("ding", 880), ("tada", 523), ("chimes", 784), ("chord", 440)):
    write_wav(sound + ".wav", frequency)
write_au("mediaexample.au", 600)
write_avi("mediaexample.avi")
write_avi("tovlander.avi", frames=3)
# No ASF or MPEG encoder is at hand: these two hold the same kind of clip, which the player
# recognises by its content.
write_avi("mediaexample.wmv", frames=4)
write_avi("mediaexample.mpeg", frames=2)
