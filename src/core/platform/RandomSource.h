#pragma once

#include <QRandomGenerator>

#include <memory>

namespace quillo {

// The uniform random source behind every shuffle; tests install a seeded one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number drawn uniformly from 0 to bound - 1 (bound > 0).
    virtual quint32 uniform(quint32 bound) = 0;

    static RandomSource& current();
    // nullptr restores the system source.
    static void setCurrent(std::shared_ptr<RandomSource> source);
};

class SystemRandomSource final : public RandomSource {
public:
    quint32 uniform(quint32 bound) override { return QRandomGenerator::global()->bounded(bound); }
};

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(quint32 seed) : m_generator(seed) {}
    quint32 uniform(quint32 bound) override { return m_generator.bounded(bound); }

private:
    QRandomGenerator m_generator;
};

} // namespace quillo
