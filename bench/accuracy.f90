! The gfortran side of bench_accuracy: reads sets of arguments (stream file:
! count of sets; per set function, kind, n, then n arguments as doubles and,
! for ATAN2, n more), evaluates each with gfortran's intrinsic in REAL or
! DOUBLE PRECISION, and writes the n results of each set as doubles.
program accuracy
  implicit none
  integer :: nsets, set, fn, kind, n, inp, outp
  character(len=512) :: args_path, results_path
  double precision, allocatable :: x(:), y(:), r(:)
  real, allocatable :: xr(:), yr(:), rr(:)

  call get_command_argument(1, args_path)
  call get_command_argument(2, results_path)
  open (newunit=inp, file=trim(args_path), access='stream', form='unformatted', status='old')
  open (newunit=outp, file=trim(results_path), access='stream', form='unformatted', status='replace')
  read (inp) nsets
  do set = 1, nsets
    read (inp) fn, kind, n
    allocate (x(n), y(n), r(n), xr(n), yr(n), rr(n))
    read (inp) x
    if (fn == 11) read (inp) y
    if (kind == 4) then
      xr = real(x); yr = real(y)
      call evaluate_r(fn, xr, yr, rr)
      r = rr
    else
      call evaluate_d(fn, x, y, r)
    end if
    write (outp) r
    deallocate (x, y, r, xr, yr, rr)
  end do
  close (outp)
contains
  subroutine evaluate_r(fn, x, y, r)
    integer, intent(in) :: fn
    real, intent(in) :: x(:), y(:)
    real, intent(out) :: r(:)
    select case (fn)
    case (1); r = sqrt(x)
    case (2); r = exp(x)
    case (3); r = log(x)
    case (4); r = log10(x)
    case (5); r = sin(x)
    case (6); r = cos(x)
    case (7); r = tan(x)
    case (8); r = asin(x)
    case (9); r = acos(x)
    case (10); r = atan(x)
    case (11); r = atan2(x, y)
    case (12); r = sinh(x)
    case (13); r = cosh(x)
    case (14); r = tanh(x)
    end select
  end subroutine
  subroutine evaluate_d(fn, x, y, r)
    integer, intent(in) :: fn
    double precision, intent(in) :: x(:), y(:)
    double precision, intent(out) :: r(:)
    select case (fn)
    case (1); r = sqrt(x)
    case (2); r = exp(x)
    case (3); r = log(x)
    case (4); r = log10(x)
    case (5); r = sin(x)
    case (6); r = cos(x)
    case (7); r = tan(x)
    case (8); r = asin(x)
    case (9); r = acos(x)
    case (10); r = atan(x)
    case (11); r = atan2(x, y)
    case (12); r = sinh(x)
    case (13); r = cosh(x)
    case (14); r = tanh(x)
    end select
  end subroutine
end program accuracy
