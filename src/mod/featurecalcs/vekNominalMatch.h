#pragma once
// Which measured point a nominal point has been matched to, and at what distance.
class vekNominalMatch
{
public:
    // Not matched: index -1, distance 1e9.
    vekNominalMatch() = default;
    vekNominalMatch(int index, double distance) : m_index(index), m_distance(distance) {}
    vekNominalMatch(const vekNominalMatch&) = default;
    vekNominalMatch& operator=(const vekNominalMatch&) = default;
    virtual ~vekNominalMatch();

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    double GetDistance() const { return m_distance; }
    void SetDistance(double distance) { m_distance = distance; }
    bool IsMatched() const { return m_index != -1; }
    // This distance is shorter than the other's by more than 1e-9.
    bool IsBetterThan(const vekNominalMatch& other) const { return m_distance - other.m_distance < -1e-9; }

private:
    int m_index = -1;
    double m_distance = 1e9;
};
