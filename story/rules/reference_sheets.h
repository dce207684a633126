// The two reference sheets the reader keeps at hand, fixed in the program:
// the code book (two pages) and the train schedule, one string per source
// line as the page layout reads them ("<" ends a line, the words between
// two "/" stand out). The activities draw them over their picture; the web
// site's pages to print are made from the same lines.
#pragma once

#include <string_view>

inline constexpr std::string_view CodeBookPage1[] = {
    "Underground Railroad Cryptic Code Book< < <",
    "/conductors/--people who assist runaway slaves and sometimes travel with the slaves<",
    "/fuel/--food and drink<",
    "/please forward/--send runaway slaves to the next station<",
    "/postage/--traveling costs",
};

inline constexpr std::string_view CodeBookPage2[] = {
    "Underground Railroad Cryptic Code Book< <",
    "/road conditions/--safety of travel<",
    "/shipment/--runaway slaves<",
    "/small shipment/--runaway child<",
    "/large shipment/--runaway adult<",
    "/station/--safe place<",
    "/station masters/--people who assist runaway slaves<",
    "/throw a switch/--change directions<",
    "/wreck/--runaways caught by slave catcher<",
};

inline constexpr std::string_view TrainSchedule[] = {
    "Train Schedule< < <",
    "/Wednesday/--cave, 12 mi. north of Trenton< <",
    "/Saturday/--station outside of Morristown< <",
    "/Fortnight Thursday/--station past forest in Auburn< <",
    "/Friday/--St. Catherines, Canada West",
};
