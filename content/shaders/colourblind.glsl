// Colour-blind filter: recolours the picture already drawn beneath it, point by point, so
// reds and greens that some players cannot tell apart move apart in brightness and blue.
void main() {
    vec3 c = pt_texel(u_screen_texture, v_screen_uv).rgb;
    // Columns of the matrix: what red, green and blue each add to the result.
    mat3 m = mat3(0.8, 0.2, 0.0,
                  0.258, 0.742, 0.0,
                  0.0, 0.142, 0.858);
    frag_color = vec4(clamp(m * c, 0.0, 1.0), 1.0);
}
