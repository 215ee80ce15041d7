// quarvel_res holds nothing but compiled resources; this unit gives the library a body.
namespace quarvel::res {
int ResourceAnchor() {
    return 0;
}
} // namespace quarvel::res
