#pragma once
#include <cairo.h>

#include <string>
#include <vector>

// One PNG chart drawn with cairo: a plot area with labelled axes (the value axis optionally in powers of
// ten), lines, bands, bars, whiskers and a legend.
class Chart {
  public:
    struct Color {
        double r = 0, g = 0, b = 0;
    };
    static constexpr Color kBlue{0.15, 0.35, 0.75};
    static constexpr Color kRed{0.80, 0.20, 0.15};
    static constexpr Color kGray{0.45, 0.45, 0.45};
    static constexpr Color kGreen{0.15, 0.55, 0.25};

    Chart(const std::string& title, double xMin, double xMax, double yMin, double yMax, bool logY);
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    void axes(const std::string& xLabel, const std::string& yLabel, double xStep);
    // A value-axis tick text for each category at x = 0, 1, 2 ... (bars and whiskers).
    void categories(const std::vector<std::string>& names);
    void line(const std::vector<double>& xs, const std::vector<double>& ys, Color color, double width = 2.0);
    void band(const std::vector<double>& xs, const std::vector<double>& lows,
              const std::vector<double>& highs, Color color);
    void bar(double x, double width, double value, Color color);
    void whisker(double y, double low, double middle, double high, Color color);
    // A dashed level across the plot, labelled at its right end.
    void level(double y, Color color, const std::string& text);
    void legend(const std::vector<std::pair<std::string, Color>>& entries);
    bool save(const std::string& path) const;

  private:
    double px(double x) const;
    double py(double y) const;
    void text(double x, double y, const std::string& words, double size, bool centred, bool rotated = false);

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cairo = nullptr;
    double m_xMin, m_xMax, m_yMin, m_yMax;
    bool m_logY;
};
