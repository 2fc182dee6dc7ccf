/* The floor of any process here: starts, links the C library, exits. */
int main(void)
{
    return 0;
}
