#include <cstdio>

int main()
{
    std::puts("okna");
    return 0;
}
