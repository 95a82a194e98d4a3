/*
 * Implements the suite's random sources and the choice among them: rng() returns the installed
 * source when there is one, else a single clock-seeded generator built on first use, and RndInt
 * draws through it like Rnd and Randomize.
 */
#include "random.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace pim {

namespace {
// The shift keeps the top 53 of the 64 bits, and scaling by 2^-53 maps the largest value to just
// under 1.
double toUnit(std::uint64_t v) {
    // 53 random bits into [0, 1)
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}
ClockRandom& clockSource() {
    static ClockRandom r;
    return r;
}
RandomSource* g_source = nullptr;
}  // namespace

ClockRandom::ClockRandom() { reseed(); }

void ClockRandom::reseed() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ns = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1000000000LL;
    const double secondsSinceMidnight =
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(ns) / 1e9;
    // Example: at 01:00:00.5 the time of day is 3600.5 s, giving the seed 3600500000000 before the
    // XOR, so starts a microsecond apart get different seeds.
    std::uint64_t seed = static_cast<std::uint64_t>(secondsSinceMidnight * 1e9);
    m_engine.seed(seed ^ 0x9E3779B97F4A7C15ULL);
}

double ClockRandom::next() { return toUnit(m_engine()); }

double SeededRandom::next() { return toUnit(m_engine()); }

double ScriptedRandom::next() {
    if (m_values.empty())
        return 0.0;
    // The modulo makes the script wrap, so a script of two values gives v0, v1, v0, v1 and so on.
    double v = m_values[static_cast<size_t>(m_pos) % m_values.size()];
    ++m_pos;
    return v;
}

RandomSource& rng() { return g_source ? *g_source : clockSource(); }

void setRandomSource(RandomSource* source) { g_source = source; }

int RndInt(int n) {
    if (n <= 0)
        return 0;
    int v = static_cast<int>(std::floor(n * rng().next()));
    // n × next() can round up to n when next() is very close to 1, so the result is clamped to n −
    // 1; for example, n = 4 with 0.6 gives floor(2.4) = 2.
    return v >= n ? n - 1 : v;
}

}  // namespace pim
