/*
 * Renders one name of a recipe to mono float samples and packs samples into a 16-bit WAV file.
 * renderSound gives each layer its own noise source and sends it to renderVoice, directly or
 * through renderSequence, which turns every step into voices with a start time. All voices are
 * summed into one growing buffer; then a loop's tail is folded back and the whole is scaled to the
 * recipe's level. Nothing random comes from outside, so the same recipe, line number and index
 * give the same samples.
 */
#include "tools/soundsmith/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace soundsmith {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Every layer fades out over its last few milliseconds: no clicks.
constexpr float kEndFade = 0.005f;

class Noise {
public:
    // A xorshift generator stays at zero once there, so a zero seed is replaced by 1.
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Maps the 32-bit state onto -1 to 1.
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_state;
};

// A one-pole low-pass; the high-pass is what it takes away.
class OnePole {
public:
    float low(float x, float cutoff) {
        // The share of the gap to the input that is closed per sample; it nears 1 as the cutoff
        // rises. It is worked out on each call because the cutoff may glide.
        const float a = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
        m_y += a * (x - m_y);
        return m_y;
    }
    // Advances the same state as low(), so a filter object serves one purpose and is called once
    // per sample.
    float high(float x, float cutoff) { return x - low(x, cutoff); }

private:
    float m_y = 0;
};

float envelope(const Layer& layer, float t) {
    // The attack is a straight ramp, and the decay multiplies it from the voice's start: with both
    // at 0.1 s, the gain at 0.1 s is e^-1, about 0.37.
    float gain = layer.attack > 0 ? std::min(1.0f, t / layer.attack) : 1.0f;
    if (layer.decay > 0) {
        gain *= std::exp(-t / layer.decay);
    }
    const float left = layer.length - t;
    // A layer shorter than the fade is inside it from the first sample and does not reach full
    // gain.
    return left < kEndFade ? gain * std::max(0.0f, left / kEndFade) : gain;
}

// Expects a phase from 0 up to 1, in cycles. The triangle begins at its top, +1, and reaches -1 at
// half a cycle.
float wave(Layer::Wave shape, float phase) {
    switch (shape) {
        case Layer::Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Layer::Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Layer::Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Layer::Wave::Saw:
            break;
    }
    return 2.0f * phase - 1.0f;
}

void add(std::vector<float>& out, std::size_t at, float value) {
    // Layers may start anywhere and in any order; a gap before a late one is filled with silence.
    if (out.size() <= at) {
        out.resize(at + 1, 0.0f);
    }
    out[at] += value;
}

// A voice of one layer (a tone, noise or a plucked string), pitched by `pitch`.
void renderVoice(const Layer& layer, float pitch, Noise& noise, std::vector<float>& out) {
    // Noise strokes come with hz 0, so dividing by the pitch has to stay within the pluck and tone
    // branches. `pitch` scales both ends of a glide but leaves the filters alone.
    const std::size_t first = static_cast<std::size_t>(std::lround(layer.at * kSampleRate));
    const std::size_t count = static_cast<std::size_t>(std::lround(layer.length * kSampleRate));
    const float hz = layer.hz * pitch;
    const float toHz = (layer.toHz > 0 ? layer.toHz : layer.hz) * pitch;
    std::vector<float> string;
    if (layer.kind == Layer::Kind::Pluck) {
        // The string is one period of noise read round and round, so its length in samples sets
        // the pitch. At least two are needed for neighbours to be averaged.
        string.resize(static_cast<std::size_t>(std::max(2L, std::lround(kSampleRate / hz))));
        float sum = 0;
        for (float& s : string) {
            s = noise.next();
            sum += s;
        }
        // No offset: the string keeps what is not swinging for its whole life.
        for (float& s : string) {
            s -= sum / static_cast<float>(string.size());
        }
    }
    OnePole lowFilter;
    OnePole highFilter;
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Runs from 0 to 1 over the voice and drives the pitch and filter glides.
        const float along = layer.length > 0 ? t / layer.length : 0;
        float x = 0;
        if (layer.kind == Layer::Kind::Noise) {
            x = noise.next();
        } else if (layer.kind == Layer::Kind::Pluck) {
            const std::size_t at = i % string.size();
            x = string[at];
            // Less smoothing for higher strings, which would otherwise die at once.
            const float blend = std::min(0.5f, 110.0f / hz);
            // Each pass replaces a sample by a mix with its neighbour, which wears the high
            // overtones away first. Up to 220 Hz the two count equally; at 440 Hz the neighbour
            // counts a quarter. The factor just below 1 makes the rest die out too.
            string[at] = 0.99995f * ((1.0f - blend) * string[at] + blend * string[(at + 1) % string.size()]);
        } else {
            x = wave(layer.wave, phase);
            // The glide is even in musical steps, not in hertz: from 110 to 45 it passes about 70
            // halfway. Adding up the phase sample by sample keeps the wave unbroken while the
            // frequency moves.
            phase += hz * std::pow(toHz / hz, along) / kSampleRate;
            phase -= std::floor(phase);
        }
        if (layer.lowpass > 0) {
            const float to = layer.lowpassTo > 0 ? layer.lowpassTo : layer.lowpass;
            // Glides the same way as the pitch: 3000 to 700 passes about 1449 halfway.
            x = lowFilter.low(x, layer.lowpass * std::pow(to / layer.lowpass, along));
        }
        if (layer.highpass > 0) {
            x = highFilter.high(x, layer.highpass);
        }
        // The envelope comes after the filters, so that their lingering state cannot sound past
        // the end fade.
        add(out, first + i, x * layer.gain * envelope(layer, t));
    }
}

// The drum strokes a beats layer knows.
std::vector<Layer> stroke(char name) {
    // What is not passed keeps the Layer defaults, including the short attack. Start times stay 0
    // and gains are relative until renderSequence sets them.
    const auto make = [](Layer::Kind kind, float hz, float toHz, float length, float decay, float gain) {
        Layer layer;
        layer.kind = kind;
        layer.hz = hz;
        layer.toHz = toHz;
        layer.length = length;
        layer.decay = decay;
        layer.gain = gain;
        return layer;
    };
    using K = Layer::Kind;
    switch (name) {
        case 'k': {  // the big drum
            return {make(K::Tone, 110, 45, 0.35f, 0.1f, 1.0f)};
        }
        case 't': {  // a tom
            Layer skin = make(K::Noise, 0, 0, 0.06f, 0.02f, 0.3f);
            skin.lowpass = 700;
            return {make(K::Tone, 190, 95, 0.3f, 0.1f, 0.8f), skin};
        }
        case 's': {  // a snare
            Layer rattle = make(K::Noise, 0, 0, 0.16f, 0.05f, 0.6f);
            rattle.highpass = 1500;
            Layer body = make(K::Tone, 210, 160, 0.1f, 0.04f, 0.35f);
            body.wave = Layer::Wave::Triangle;
            return {rattle, body};
        }
        case 'h': {  // a small cymbal
            Layer hat = make(K::Noise, 0, 0, 0.06f, 0.015f, 0.3f);
            hat.highpass = 6000;
            return {hat};
        }
        case 'w': {  // a woodblock
            return {make(K::Tone, 1050, 950, 0.06f, 0.015f, 0.6f), make(K::Tone, 1700, 1600, 0.04f, 0.01f, 0.25f)};
        }
        case 'g': {  // a gong
            Layer shimmer = make(K::Noise, 0, 0, 1.2f, 0.4f, 0.2f);
            shimmer.lowpass = 3000;
            shimmer.lowpassTo = 700;
            return {make(K::Tone, 98, 96, 1.6f, 0.6f, 0.8f), make(K::Tone, 147, 145, 1.4f, 0.5f, 0.45f), shimmer};
        }
        default:
            // An unknown letter gives no voices and so acts as a rest, which is how "." works in a
            // beats layer.
            return {};
    }
}

// "E4:2" is E4 for two beats; "." a rest; the beats default to one.
void readStep(const std::string& step, std::string& what, float& beats) {
    const std::size_t colon = step.find(':');
    what = step.substr(0, colon);
    // strtof gives 0 for text that is no number, and negative counts become 0: such a step takes
    // no time.
    beats = colon == std::string::npos ? 1.0f : std::max(0.0f, std::strtof(step.c_str() + colon + 1, nullptr));
}

// Notes and beats: each step a voice of its own. Returns the sequence's length in seconds.
float renderSequence(const Layer& layer, float pitch, Noise& noise, std::vector<float>& out) {
    const float beat = 60.0f / layer.tempo;
    float at = layer.at;
    for (const std::string& step : layer.steps) {
        std::string what;
        float beats = 1;
        readStep(step, what, beats);
        // At tempo 120 a beat is 0.5 s. "G4:2" thus takes 1 s, while with div 2 a drum step takes
        // 0.25 s and "k:2" takes 0.5 s.
        const float seconds = layer.kind == Layer::Kind::Beats ? beats * beat / layer.division : beats * beat;
        std::vector<Layer> voices;
        if (layer.kind == Layer::Kind::Beats) {
            voices = what.size() == 1 ? stroke(what[0]) : std::vector<Layer>();
        } else if (const std::optional<float> hz = noteHz(what)) {
            // A note inherits the layer's wave, filters and envelope; a drum stroke brings its own
            // and takes just start and gain from the layer. A name noteHz refuses leaves `voices`
            // empty, a rest.
            Layer voice = layer;
            voice.kind = layer.plucked ? Layer::Kind::Pluck : Layer::Kind::Tone;
            voice.hz = *hz;
            voice.toHz = 0;
            // A note fills at least its step; a longer len lets it ring over the following ones.
            voice.length = std::max(layer.length, seconds);
            // Reset because the loop below multiplies by the layer's gain, which would otherwise
            // count twice.
            voice.gain = 1;
            voices.push_back(voice);
        }
        for (Layer& voice : voices) {
            voice.at = at;
            voice.gain *= layer.gain;
            renderVoice(voice, pitch, noise, out);
        }
        at += seconds;
    }
    // The end of the last step counted from the start of the sound, the layer's own `at` included,
    // but not what still rings.
    return at;
}

}  // namespace

std::vector<float> renderSound(const Recipe& recipe, std::size_t index) {
    const float pitch = 1.0f + recipe.vary * static_cast<float>(index);
    std::vector<float> out;
    float loopLength = 0;
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const Layer& layer = recipe.layers[i];
        // Line, layer and name index each shift the seed, so layers do not share their noise and
        // the names of a line differ from one another.
        Noise noise(static_cast<std::uint32_t>(recipe.line * 7919 + i * 104729 + index * 15485863 + 1));
        if (layer.kind == Layer::Kind::Notes || layer.kind == Layer::Kind::Beats) {
            loopLength = std::max(loopLength, renderSequence(layer, pitch, noise, out));
        } else {
            renderVoice(layer, pitch, noise, out);
            loopLength = std::max(loopLength, layer.at + layer.length);
        }
    }
    if (recipe.loop) {
        // At least one sample, as the length is used as a divisor below.
        const std::size_t length = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(loopLength * kSampleRate)));
        for (std::size_t i = length; i < out.size(); ++i) {
            // With a length of 1000, sample 2300 is added to sample 300, so a tail of several
            // rounds folds fully. This must precede the peak search, since the sums can be louder
            // than either part.
            out[i % length] += out[i];
        }
        out.resize(length, 0.0f);
    }
    float peak = 0;
    for (const float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    // Silence has no peak to scale by and is left as it is. Otherwise a peak of 2 at level 0.5
    // turns a sample of -1 into -0.25.
    if (peak > 0) {
        for (float& s : out) {
            s = std::clamp(s * recipe.level / peak, -1.0f, 1.0f);
        }
    }
    return out;
}

std::vector<std::uint8_t> wavFile(const std::vector<float>& samples, int sampleRate) {
    std::vector<std::uint8_t> bytes;
    // WAV fields are little-endian; shifting gives that order whatever the machine's own.
    const auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    const auto u16 = [&bytes](std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Copies exactly four characters, hence the blank in "fmt ".
    const auto text = [&bytes](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    text("RIFF");
    // The bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
    // head, then the samples.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then below it bytes per sample and bits per sample; the three must change
    // together.
    u32(static_cast<std::uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data);
    for (const float s : samples) {
        // Scaling by 32767 keeps both signs symmetric. The casts preserve the two's complement
        // bits: -1.0 becomes -32767, written as the bytes 01 80.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    }
    return bytes;
}

}  // namespace soundsmith
