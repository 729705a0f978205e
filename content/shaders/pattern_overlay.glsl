// Pattern overlay of a piece's colour layers: the tiled pattern picture, in the pattern colour,
// laid over the layer where the layer is drawn. The tiling follows the art canvas, so every
// layer of a piece (pre-cropped or not) shows the pattern in the same place.
uniform sampler2D pattern_tex;
uniform vec4 pattern_colour;
// Top-left of the drawn picture on the 1120 x 1180 art canvas.
uniform vec2 canvas_origin;

void main() {
    vec4 base = pt_texel(u_texture, v_uv) * v_color;
    vec2 canvas = canvas_origin + v_uv * u_texture_size;
    vec2 tile = vec2(textureSize(pattern_tex, 0));
    vec4 pattern = pt_texel(pattern_tex, fract(canvas / tile));
    float cover = pattern.a * pattern_colour.a;
    frag_color = vec4(mix(base.rgb, pattern.rgb * pattern_colour.rgb, cover), base.a);
}
