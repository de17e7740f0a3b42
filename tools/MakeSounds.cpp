// k5_make_sounds <file.wav>...
//
// Synthesises the programs' sounds (chimes, bells, blips, drum) as 16-bit
// mono PCM wave files. The recipe is chosen by each output's file name, so
// the list of sounds lives in one place, the build script.

#include "ToolSupport.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.7; // of full scale, leaves headroom on every mixer

// One partial of a timbre: frequency ratio, relative level, decay speed-up
// (high partials of bells and chimes die faster than the fundamental).
struct TPartial
{
    double ratio;
    double level;
    double decay = 1.0;
};
using TTimbre = std::vector<TPartial>;

const TTimbre kSoft = {{1, 1}, {2, 0.25, 1.5}, {3, 0.08, 2}};
const TTimbre kReed = {{1, 1}, {2, 0.5}, {3, 0.33}, {4, 0.25}, {5, 0.2}, {6, 0.16}};
const TTimbre kSquarish = {{1, 1}, {3, 0.3}, {5, 0.12}, {7, 0.06}};
// Tubular chime and church bell: inharmonic partials.
const TTimbre kChime = {{1, 1}, {2.76, 0.45, 2}, {5.40, 0.2, 3}, {8.93, 0.08, 4}};
const TTimbre kBell = {{0.5, 0.5, 0.7}, {1, 1},           {1.19, 0.6, 1.3}, {1.5, 0.35, 1.5},
                       {2, 0.45, 1.8},  {2.51, 0.2, 2.5}, {3.01, 0.12, 3}};

// Equal-tempered notes used by the recipes (Hz).
constexpr double G4 = 392.00, A4 = 440.00, C5 = 523.25, D5 = 587.33, E5 = 659.25, G5 = 783.99, A5 = 880.00,
                 B5 = 987.77, C6 = 1046.50, E6 = 1318.51, G6 = 1567.98, B6 = 1975.53, C7 = 2093.00;

class TSynth
{
public:
    explicit TSynth(double seconds) : m_samples(static_cast<std::size_t>(seconds * kRate), 0.0) {}

    // A note from Start lasting Length, gliding exponentially from F0 to F1,
    // with a linear attack and an exponential decay of time constant Tau.
    void Tone(double start, double length, double f0, double f1, double level, const TTimbre& timbre,
              double attack, double tau)
    {
        for (const TPartial& p : timbre) {
            double phase = 0;
            ForEachSample(start, length, [&](double t, double& out) {
                const double f = f0 * std::pow(f1 / f0, t / length) * p.ratio;
                if (f < kRate / 2.0)
                    out += level * p.level * Envelope(t, length, attack, tau / p.decay) * std::sin(phase);
                phase += 2 * kPi * f / kRate;
            });
        }
    }
    void Note(double start, double length, double f, double level, const TTimbre& timbre, double tau)
    {
        Tone(start, length, f, f, level, timbre, 0.004, tau);
    }

    // Noise through a one-pole filter: Smooth near 1 is dull, near 0 bright;
    // Bright keeps only what the filter removed (a hiss, a click).
    void Noise(double start, double length, double level, double smooth, bool bright, double tau)
    {
        double low = 0;
        ForEachSample(start, length, [&](double t, double& out) {
            const double white = NextRandom();
            low = smooth * low + (1 - smooth) * white;
            out += level * Envelope(t, length, 0.002, tau) * (bright ? white - low : low);
        });
    }

    // 16-bit little-endian PCM, mono, scaled so that the loudest sample is kPeak.
    QByteArray Wave() const
    {
        double peak = 0;
        for (double s : m_samples)
            peak = std::max(peak, std::abs(s));
        const double scale = peak > 0 ? kPeak * 32767 / peak : 0;

        const quint32 dataSize = static_cast<quint32>(m_samples.size() * 2);
        QByteArray bytes(44 + static_cast<qsizetype>(dataSize), '\0');
        char* p = bytes.data();
        auto tag = [&](int at, const char* four) { std::memcpy(p + at, four, 4); };
        tag(0, "RIFF");
        qToLittleEndian<quint32>(36 + dataSize, p + 4);
        tag(8, "WAVE");
        tag(12, "fmt ");
        qToLittleEndian<quint32>(16, p + 16);        // format chunk size
        qToLittleEndian<quint16>(1, p + 20);         // PCM
        qToLittleEndian<quint16>(1, p + 22);         // mono
        qToLittleEndian<quint32>(kRate, p + 24);     // samples per second
        qToLittleEndian<quint32>(kRate * 2, p + 28); // bytes per second
        qToLittleEndian<quint16>(2, p + 32);         // bytes per sample frame
        qToLittleEndian<quint16>(16, p + 34);        // bits per sample
        tag(36, "data");
        qToLittleEndian<quint32>(dataSize, p + 40);
        for (std::size_t i = 0; i < m_samples.size(); ++i) {
            const double v = std::clamp(std::round(m_samples[i] * scale), -32768.0, 32767.0);
            qToLittleEndian<qint16>(static_cast<qint16>(v), p + 44 + 2 * i);
        }
        return bytes;
    }

private:
    template <class F> void ForEachSample(double start, double length, F&& f)
    {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(length * kRate);
        for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i)
            f(static_cast<double>(i) / kRate, m_samples[first + i]);
    }

    // Attack, exponential decay, and a 10 ms fade at the end so that no note clicks when cut.
    static double Envelope(double t, double length, double attack, double tau)
    {
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const double fall = std::exp(-std::max(0.0, t - attack) / tau);
        const double tail = std::clamp((length - t) / 0.010, 0.0, 1.0);
        return rise * fall * tail;
    }

    // A fixed linear congruential sequence: the same noise at every build.
    double NextRandom()
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return static_cast<double>(m_seed >> 8) / (1u << 23) - 1.0;
    }

    std::vector<double> m_samples;
    quint32 m_seed = 12345;
};

using TRecipe = std::function<TSynth()>;

const std::map<QString, TRecipe>& Recipes()
{
    static const std::map<QString, TRecipe> recipes = {
        // Program start: a bright rising arpeggio that rings out.
        {QStringLiteral("start.wav"),
         [] {
             TSynth s(1.2);
             const double notes[] = {C5, E5, G5, C6};
             for (int i = 0; i < 4; ++i)
                 s.Note(0.12 * i, 1.2 - 0.12 * i, notes[i], 1.0, kChime, i == 3 ? 0.5 : 0.3);
             return s;
         }},
        // Saved: two quick notes up a fourth.
        {QStringLiteral("Record.wav"),
         [] {
             TSynth s(0.4);
             s.Note(0, 0.15, G5, 0.8, kSoft, 0.08);
             s.Note(0.09, 0.31, C6, 1.0, kSoft, 0.12);
             return s;
         }},
        // Church bells, three strokes down the scale.
        {QStringLiteral("Cloches.wav"),
         [] {
             TSynth s(1.8);
             const double notes[] = {G4, E5 / 2, C5 / 2};
             for (int i = 0; i < 3; ++i)
                 s.Note(0.35 * i, 1.8 - 0.35 * i, notes[i], 1.0, kBell, 0.7);
             return s;
         }},
        // A mocking "ha-ha": two short voiced syllables falling in pitch.
        {QStringLiteral("Haha.wav"),
         [] {
             TSynth s(0.45);
             for (int i = 0; i < 2; ++i) {
                 s.Noise(0.2 * i, 0.03, 0.3, 0.3, true, 0.015);
                 s.Tone(0.2 * i + 0.01, 0.15, 300 - 30 * i, 230 - 30 * i, 1.0, kReed, 0.015, 0.08);
             }
             return s;
         }},
        // Cancel: two soft notes down a fifth.
        {QStringLiteral("Cancel.wav"),
         [] {
             TSynth s(0.35);
             s.Note(0, 0.15, E5, 0.8, kSoft, 0.08);
             s.Note(0.1, 0.25, A4, 1.0, kSoft, 0.1);
             return s;
         }},
        // A long sigh: a breathy voice gliding down.
        {QStringLiteral("Ahhh.wav"),
         [] {
             TSynth s(0.9);
             s.Tone(0, 0.9, 420, 250, 1.0, kReed, 0.08, 0.45);
             s.Noise(0, 0.9, 0.25, 0.9, false, 0.4);
             return s;
         }},
        // Alarm: three pairs of alternating beeps.
        {QStringLiteral("Alarm.wav"),
         [] {
             TSynth s(0.72);
             for (int i = 0; i < 6; ++i)
                 s.Tone(0.12 * i, 0.09, i % 2 ? E5 : A5, i % 2 ? E5 : A5, 1.0, kSquarish, 0.005, 0.2);
             return s;
         }},
        // Tip of the day: a light high sparkle.
        {QStringLiteral("Astuce.wav"),
         [] {
             TSynth s(0.55);
             const double notes[] = {E6, G6, B6};
             for (int i = 0; i < 3; ++i)
                 s.Note(0.06 * i, 0.55 - 0.06 * i, notes[i], 0.8, kChime, 0.2);
             return s;
         }},
        // Button: a short dry click.
        {QStringLiteral("Bouton.wav"),
         [] {
             TSynth s(0.06);
             s.Noise(0, 0.01, 0.6, 0.2, true, 0.003);
             s.Note(0, 0.06, 1500, 1.0, kSoft, 0.012);
             return s;
         }},
        // Carillon: four tubular chimes, the first phrase of a clock tower tune.
        {QStringLiteral("Carillon.wav"),
         [] {
             TSynth s(1.8);
             const double notes[] = {E5, C5, D5, G4};
             for (int i = 0; i < 4; ++i)
                 s.Note(0.3 * i, 1.8 - 0.3 * i, notes[i], 1.0, kChime, 0.45);
             return s;
         }},
        // Close: a soft falling swoop.
        {QStringLiteral("Close.wav"),
         [] {
             TSynth s(0.25);
             s.Tone(0, 0.25, 700, 350, 1.0, kSoft, 0.01, 0.1);
             return s;
         }},
        // Delete: a crumple of noise over a low thud.
        {QStringLiteral("Delete.wav"),
         [] {
             TSynth s(0.3);
             s.Noise(0, 0.2, 1.0, 0.6, false, 0.06);
             s.Tone(0, 0.3, 120, 60, 0.8, kSoft, 0.003, 0.08);
             return s;
         }},
        // Dismissed reminder: a short blip falling away.
        {QStringLiteral("Del4.wav"),
         [] {
             TSynth s(0.12);
             s.Tone(0, 0.12, 900, 500, 1.0, kSoft, 0.003, 0.04);
             return s;
         }},
        // Mail: a ding-dong door chime.
        {QStringLiteral("Mail.wav"),
         [] {
             TSynth s(0.8);
             s.Note(0, 0.8, B5, 1.0, kChime, 0.3);
             s.Note(0.18, 0.62, G5, 1.0, kChime, 0.35);
             return s;
         }},
        // Menu and tab change: a soft blip.
        {QStringLiteral("Menu.wav"),
         [] {
             TSynth s(0.06);
             s.Note(0, 0.06, 1200, 1.0, kSoft, 0.02);
             return s;
         }},
        // Hover over a button of the alarm window: lighter and higher.
        {QStringLiteral("Menu2.wav"),
         [] {
             TSynth s(0.04);
             s.Note(0, 0.04, 1800, 1.0, kSoft, 0.012);
             return s;
         }},
        // Orientation switch: a swoop up, then half way down.
        {QStringLiteral("Orient.wav"),
         [] {
             TSynth s(0.3);
             s.Tone(0, 0.13, 400, 900, 1.0, kSoft, 0.01, 0.3);
             s.Tone(0.12, 0.18, 900, 600, 1.0, kSoft, 0.005, 0.08);
             return s;
         }},
        // Password accepted: a quick major chord.
        {QStringLiteral("Pass.wav"),
         [] {
             TSynth s(0.6);
             const double notes[] = {C5, E5, G5};
             for (int i = 0; i < 3; ++i)
                 s.Note(0.07 * i, 0.6 - 0.07 * i, notes[i], 1.0, kSoft, 0.25);
             return s;
         }},
        // Photo: a camera shutter, two clicks.
        {QStringLiteral("Photo.wav"),
         [] {
             TSynth s(0.16);
             for (int i = 0; i < 2; ++i) {
                 s.Noise(0.08 * i, 0.05, 1.0, 0.3, true, 0.01);
                 s.Note(0.08 * i, 0.03, 3000, 0.3, kSoft, 0.006);
             }
             return s;
         }},
        // Reminder: three gentle pings.
        {QStringLiteral("Rappel.wav"),
         [] {
             TSynth s(0.9);
             for (int i = 0; i < 3; ++i)
                 s.Note(0.25 * i, 0.9 - 0.25 * i, A5, 1.0, kChime, 0.15);
             return s;
         }},
        // Recovered: a rising glide crowned by a chime.
        {QStringLiteral("Recup.wav"),
         [] {
             TSynth s(0.6);
             s.Tone(0, 0.32, 300, 900, 0.8, kSoft, 0.05, 0.5);
             s.Note(0.3, 0.3, C7, 0.6, kChime, 0.12);
             return s;
         }},
        // Drum roll ending on a big stroke.
        {QStringLiteral("Tambour.wav"),
         [] {
             TSynth s(1.0);
             for (int i = 0; i < 10; ++i) {
                 const double t = 0.045 * i;
                 const double level = 0.3 + 0.04 * i;
                 s.Tone(t, 0.08, 180, 90, level, kSoft, 0.002, 0.04);
                 s.Noise(t, 0.05, level * 0.6, 0.5, false, 0.02);
             }
             s.Tone(0.5, 0.5, 150, 70, 1.0, kSoft, 0.002, 0.2);
             s.Noise(0.5, 0.3, 0.7, 0.5, false, 0.08);
             return s;
         }},
    };
    return recipes;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList args = tools::Arguments(argc, argv);
    if (args.isEmpty()) tools::Fail(QStringLiteral("usage: k5_make_sounds <file.wav>..."));

    for (const QString& path : args) {
        const auto recipe = Recipes().find(QFileInfo(path).fileName());
        if (recipe == Recipes().end())
            tools::Fail(QStringLiteral("no sound is known by the name of %1").arg(path));
        tools::WriteWholeFile(path, recipe->second().Wave());
    }
    return 0;
}
