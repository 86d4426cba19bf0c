/*
 * Converts between float samples and PCM bytes on disk. Write builds the whole file in memory,
 * header first, and puts it in place with a rename. Read loads the whole file and walks its chunks
 * until it has a format and then the data, while ReadRaw16 takes the format from its caller and
 * treats all bytes as samples. The small byte helpers assemble numbers low byte first by shifting,
 * so the result does not depend on the byte order of the machine.
 */
#include "soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundgen {
namespace {
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
uint32_t Get32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, because a value of 128 or more moved
    // up 24 places would not fit in a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
bool Slurp(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot open \"" + file.string() + "\"";
        return false;
    }
    // Replaces whatever the vector held. The stream buffer iterators copy raw bytes, so whitespace
    // is kept.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
}  // namespace

bool WavFile::Write(const std::filesystem::path& file, std::string& why) const {
    // Two bytes per sample, counted over all channels. This size goes into the header twice, so it
    // must match what the loop below appends.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte start, hence 36 of the 44 header bytes. For 4410
    // mono samples the data is 8820 bytes, this field 8856 and the file 8864.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second and then bytes per frame; 44100 Hz stereo gives 176400 and 4. Both follow
    // from the 16-bit sample size written after them, so the three must change together.
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping comes before scaling, because a value beyond the 16-bit range would wrap round
        // in the cast and turn a loud peak into one of the opposite sign. Full scale maps to 32767
        // and -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // Written beside the target and renamed over it, so the game never reads half a file.
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        // The stream lives only in this inner block, so the file is closed before it is renamed.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Catches a failed open as well, since writing to a stream that did not open leaves it in
        // a failed state.
        if (!stream) {
            why = "cannot write \"" + temporary.string() + "\"";
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        why = "cannot rename \"" + temporary.string() + "\" to \"" + file.string() + "\": " + error.message();
        return false;
    }
    return true;
}

bool WavFile::Read(const std::filesystem::path& file, WavFile& out, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!Slurp(file, bytes, why)) return false;
    // The length is tested first so that the comparisons stay inside the buffer. Bytes 4 to 7 hold
    // the RIFF size, which is not checked.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = "\"" + file.string() + "\" is not a WAV file";
        return false;
    }
    int bits = 0;
    bool haveFormat = false;
    // Each chunk is a four-character name, a 32-bit size and a body. The loop goes on only while a
    // full 8-byte chunk header is left.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Get32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        const size_t available = bytes.size() - at - 8;
        // Needs 16 bytes both declared and present, because the fields read below reach up to byte
        // 15 of the body.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            if (Get16(body) != 1) {
                why = "\"" + file.string() + "\" is not PCM";
                return false;
            }
            out.channels = Get16(body + 2);
            out.sampleRate = static_cast<int>(Get32(body + 4));
            bits = Get16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && haveFormat) {
            // The declared size may be larger than what is left in a cut-off file, so the smaller
            // of the two is used.
            const size_t length = std::min<size_t>(size, available);
            out.samples.clear();
            // Dividing by 32768 keeps the lowest value at exactly -1. Write scales by 32767, so a
            // sample written as 1.0 reads back as about 0.99997.
            if (bits == 16) {
                for (size_t i = 0; i + 1 < length; i += 2)
                    out.samples.push_back(static_cast<int16_t>(Get16(body + i)) / 32768.0f);
            } else if (bits == 8) {
                // Samples of 8 bits are unsigned with silence at 128: 0 becomes -1 and 255 about
                // 0.992.
                for (size_t i = 0; i < length; ++i)
                    out.samples.push_back((static_cast<int>(body[i]) - 128) / 128.0f);
            } else {
                why = "\"" + file.string() + "\" has " + std::to_string(bits) + "-bit samples";
                return false;
            }
            return out.channels > 0 && out.sampleRate > 0;
        }
        // Chunk bodies are padded to an even length, and the padding is not part of the size: a
        // body of 5 bytes moves on by 14.
        at += 8 + size + (size & 1);
    }
    why = "\"" + file.string() + "\" has no format or data chunk";
    return false;
}

bool WavFile::ReadRaw16(const std::filesystem::path& file, int sampleRate, int channels, WavFile& out,
                        std::string& why) {
    std::vector<unsigned char> bytes;
    if (!Slurp(file, bytes, why)) return false;
    // Nothing in the bytes can confirm the rate or channel count, so a wrong argument gives wrong
    // pitch or mixed-up channels, not an error.
    out.sampleRate = sampleRate;
    out.channels = channels;
    out.samples.clear();
    out.samples.reserve(bytes.size() / 2);
    // Stops before an odd last byte, which cannot form a sample. An empty file succeeds with no
    // samples.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.samples.push_back(static_cast<int16_t>(Get16(&bytes[i])) / 32768.0f);
    return true;
}

}  // namespace soundgen
