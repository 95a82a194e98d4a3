// The suite's random numbers: reals in [0, 1), reseeded from the time of day at the start of a game
// or a turn. Tests install a seeded or scripted source.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace pim {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;        // in [0, 1)
    virtual void reseed() = 0;        // from the time of day
};

// The real generator: reseeded from seconds since midnight with their fraction, as precisely as the
// clock gives, so two turns that start within one second do not repeat the same draws.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    double next() override;
    void reseed() override;
private:
    std::mt19937_64 m_engine;
};

// A fixed seed; reseeding does not change the sequence (a test sees one reproducible stream).
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    double next() override;
    void reseed() override {}
private:
    std::mt19937_64 m_engine;
};

// Returns the given values in order, then starts again from the first.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : m_values(std::move(values)) {}
    double next() override;
    void reseed() override {}
    int used() const { return m_pos; }
private:
    std::vector<double> m_values;
    int m_pos = 0;
};

RandomSource& rng();
// Installs a source (the caller keeps ownership); nullptr goes back to the clock generator.
void setRandomSource(RandomSource* source);

inline double Rnd() { return rng().next(); }
inline void Randomize() { rng().reseed(); }
// Int(n × Rnd): a random integer from 0 to n − 1.
int RndInt(int n);

// For a scripted source: the real value that makes RndInt(n) give k.
inline double valueFor(int k, int n) { return (k + 0.5) / n; }

}  // namespace pim
